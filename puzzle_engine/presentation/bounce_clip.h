#pragma once
// The "bounce" clip of the gem views: a short squash and stretch of the view's own scale
// as a gem lands (the refill plays it), ending at rest. Neighbours overlap for a moment,
// which GridBasedSortingOrder keeps in a steady order.
#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"

namespace BounceClip {

inline constexpr float kLength = 0.3f;

std::shared_ptr<const engine::AnimationClip> Make();
// A keyframe player with the clip on the view's root (it does not play by itself) and the
// grid-following sorting order of the root's renderer.
void AddTo(engine::GameObject& root);

}  // namespace BounceClip
