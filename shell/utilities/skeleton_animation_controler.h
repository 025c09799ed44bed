#pragma once
// Lets animation events and scene controls start a named skeletal animation.
#include <string_view>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class SkeletonAnimationControler : public engine::Copyable<SkeletonAnimationControler> {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

  // On track 0, looping as the skeletal component's own flag says; nothing without one.
  void PlaySkeletonAnimation(std::string_view animationName);
};
