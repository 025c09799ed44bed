#pragma once
// The interface's input module on a board scene: it takes its touches from the board's
// recorded touch list (TouchInput::touches), so interface taps are recorded and replayed
// with the board's. The board clock drives it (ProcessInput) after the frame's touches are
// gathered and before the board loop; the event system's own per-frame call does nothing.
#include <string>

#include "engine/runtime/type_name.h"
#include "engine/ui_events/pointer_input_module.h"
#include "puzzle_engine/clock/event_stream_input_module.h"
#include "puzzle_engine/clock/touch_item.h"

class EventStreamInputModule : public engine::Copyable<EventStreamInputModule, engine::PointerInputModule>,
                               public IEventStreamInputModule {
 public:
  // Stored formerly as m_AllowActivationOnStandalone; both properties read and write it.
  bool m_ForceModuleActive = false;
  bool allowActivationOnStandalone() const { return m_ForceModuleActive; }
  void allowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }
  bool forceModuleActive() const { return m_ForceModuleActive; }
  void forceModuleActive(bool value) { m_ForceModuleActive = value; }

  void Awake() override { processedByCaller = true; }
  bool IsModuleSupported() const override { return true; }
  bool ShouldActivateModule() const override { return true; }
  void Process() override {}
  void ProcessInput() override;
  void DeactivateModule() override {
    engine::PointerInputModule::DeactivateModule();
    ClearSelection();
  }
  // One line per tracked pointer.
  std::string ToString() const;

  // The touch's pointer record, created when missing; pressed when just created or the
  // touch began, released when it ended or was cancelled.
  engine::PointerEventData& GetTouchPointerEventDataFromEventStream(const TouchItem& touch, bool& pressed,
                                                                     bool& released);
  void ProcessTouchPress(engine::PointerEventData& data, bool pressed, bool released) {
    ProcessPress(data, pressed, released);
  }

 protected:
  // The event system lays the UI out only before a module it processes itself: driven by
  // the clock, this module does it before its first raycast of a frame.
  void PrepareRaycasts();

 private:
  int preparedFrame_ = -1;
  // A lifted finger's record is forgotten; what its next press needs to count a double
  // click (the last pressed object, count and time) is kept per finger id.
  struct LastClick {
    int id = 0;
    engine::Ref<engine::GameObject> lastPress;
    int clickCount = 0;
    float clickTime = 0.f;
  };
  std::vector<LastClick> lastClicks_;
};

GAME_TYPE_NAME(EventStreamInputModule, "EventStreamInputModule")
