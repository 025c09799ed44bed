#pragma once
// The board scene's input module with a tap notification, wheel scrolling and two-finger
// pinches: one touch is scrolled (a wheel item) or handled as usual, two touches pinch,
// any other number does nothing. A pinch is sent only while pinching, from the second
// frame past the threshold on.
#include <functional>
#include <memory>

#include "engine/core/callback_list.h"
#include "engine/core/subscription.h"
#include "puzzle_engine/input_modules/event_stream_input_module.h"
#include "puzzle_engine/input_modules/pinch_events.h"

class EventStreamInputModuleWithPinchSupport
    : public engine::Copyable<EventStreamInputModuleWithPinchSupport, EventStreamInputModule> {
 public:
  enum class PinchMode : int { Idle = 0, Began = 1, Pinching = 2 };

  bool detectPinches = true;
  float minPinchThreshold = 10.f;        // pixels
  float stationaryTimeThreshold = 1.f;   // seconds
  float mouseScrollMultiplier = -5.f;

  EventStreamInputModuleWithPinchSupport() = default;
  EventStreamInputModuleWithPinchSupport(const EventStreamInputModuleWithPinchSupport& other);

  void Start() override { _pinchData = std::make_unique<PinchEventData>(eventSystem()); }
  void ProcessInput() override;
  void ProcessGlobalInputs();
  void ProcessScroll(const TouchItem& touch);
  void ProcessPinch(const TouchItem& a, const TouchItem& b);
  bool DetectPinchMotion(const TouchItem& a, const TouchItem& b);

  // Called once in a frame in which any touch ended.
  [[nodiscard]] engine::Subscription AddOnScreenTapped(std::function<void()> listener) {
    return onScreenTapped_.Add(std::move(listener));
  }

  PinchMode pinchMode() const { return _pinchMode; }
  const PinchEventData* pinchData() const { return _pinchData.get(); }

 private:
  engine::PointerEventData& Record(const TouchItem& touch);

  std::unique_ptr<PinchEventData> _pinchData;
  PinchMode _pinchMode = PinchMode::Idle;
  engine::Vector2 _prevVector;
  float _stationaryTime = 0.f;
  engine::CallbackList<> onScreenTapped_;
};

GAME_TYPE_NAME(EventStreamInputModuleWithPinchSupport, "EventStreamInputModuleWithPinchSupport")
