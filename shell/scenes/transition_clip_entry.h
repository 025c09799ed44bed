#pragma once
// One transition a screen plays from a keyframe clip instead of the default tween.
#include <memory>

#include "engine/animation/animation_clip.h"
#include "shell/scenes/scene_transition.h"

struct TransitionClip {
  SceneTransition transition = SceneTransition::None;
  std::shared_ptr<const engine::AnimationClip> clip;
};
