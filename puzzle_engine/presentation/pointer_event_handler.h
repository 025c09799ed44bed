#pragma once
// Press feedback for a UI object: callbacks on down, up and click, and a short shrink
// while pressed. It runs on the engine's own frame time, so it answers while the board's
// clock stands still.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"
#include "engine/ui_events/event_handlers.h"

class PointerEventHandler : public engine::Copyable<PointerEventHandler>,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
 public:
  static constexpr float AnimationDuration = 0.05f;
  static constexpr float PressedScale = 0.95f;

  std::function<void()> onClick;
  std::function<void()> onDown;
  std::function<void()> onUp;
  bool interactable = true;

  // The first text label among the children.
  engine::Ref<engine::Label> label() const { return GetComponentInChildren<engine::Label>(true); }

  void OnEnable() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  // A new press starts another animation beside a running one.
  engine::Coroutine AnimateScale(float target, float duration);
};

GAME_TYPE_NAME(PointerEventHandler, "PointerEventHandler")
