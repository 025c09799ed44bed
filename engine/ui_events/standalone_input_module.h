#pragma once
// The engine's input module: every touch as its own pointer (only the first one while
// multiTouchEnabled is off), else the mouse as pointer -1 with its wheel; then navigation
// for the selected object (arrows move, Return submits, Escape cancels) while the event
// system sends navigation events, and an update-selected event every frame.
#include "engine/ui_events/pointer_input_module.h"

namespace engine {

class StandaloneInputModule final : public Copyable<StandaloneInputModule, PointerInputModule> {
 public:
  bool multiTouchEnabled = true;

  void Process() override;
  void ActivateModule() override;
  void DeactivateModule() override;

 private:
  void ProcessTouchEvents();
  void ProcessMouseEvent();
  void SendUpdateEventToSelectedObject();
  void SendNavigationEvents();
};

}  // namespace engine
