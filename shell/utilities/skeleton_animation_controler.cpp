/*
 * Turns an animation name into a single call on the referenced skeletal component.
 */
#include "shell/utilities/skeleton_animation_controler.h"

void SkeletonAnimationControler::PlaySkeletonAnimation(std::string_view animationName) {
  if (!skeletonAnimation) return;
  skeletonAnimation->SetAnimation(0, animationName, skeletonAnimation->loop);
}
