#pragma once
// The default screen transitions: a fade with a slide from / to y = 500, on unscaled time.
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/ui/canvas_group.h"
#include "shell/scenes/scene_transition.h"

class SceneTransitions {
 public:
  static constexpr float SlideOffset = 500.f;

  // Show and Resume set the group alpha to t, Hide and Supsend to 1 - t; others nothing.
  static void TweenSample(SceneTransition type, engine::CanvasGroup& group, float t);
  // NotImplementedException for a transition without a tween form (None, HudMinimal).
  static engine::Coroutine TweenPlayWait(SceneTransition type, engine::Ref<engine::CanvasGroup> group,
                                         engine::Vector3 initialPosition, float duration);
};
