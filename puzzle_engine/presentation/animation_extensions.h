#pragma once
// Plays a keyframe clip in a given time instead of its own length.
#include <string_view>

#include "engine/animation/animation.h"

struct AnimationExtensions {
  // Sets the clip's speed to its own length over `length` seconds and plays it. False
  // when the player has no such clip. A length of 0 or less (or a clip without length)
  // plays at the clip's own speed rather than dividing by it.
  static bool Play(engine::Animation& animation, std::string_view clipName, float length) {
    engine::AnimationState* state = animation.GetState(clipName);
    if (!state) return false;
    const float own = state->length();
    state->speed = (length > 0.f && own > 0.f) ? own / length : 1.f;
    return animation.Play(clipName);
  }
};
