/*
 * Builds the bounce clip and equips a gem view's root to play it. Make returns the same immutable
 * clip on each call, so all players made by AddTo share one set of curves.
 */
#include "puzzle_engine/presentation/bounce_clip.h"

#include "engine/animation/animation.h"
#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/grid_based_sorting_order.h"

namespace BounceClip {

std::shared_ptr<const engine::AnimationClip> Make() {
  static const std::shared_ptr<const engine::AnimationClip> clip = [] {
    auto made = std::make_shared<engine::AnimationClip>(Animations::Bounce);
    made->wrapMode = engine::WrapMode::Once;
    // Wide and low on the impact, a little tall on the rebound, then settled.
    made->SetCurve("", engine::AnimatedProperty::ScaleX,
                   engine::AnimationCurve({{0.f, 1.f}, {0.07f, 1.14f}, {0.16f, 0.94f}, {0.24f, 1.03f}, {kLength, 1.f}}));
    // Height moves against width: 0.84 against 1.14 at 0.07 s, then 1.07 against 0.94 at 0.16 s.
    // Both curves must end at 1, or the gem would rest distorted.
    made->SetCurve("", engine::AnimatedProperty::ScaleY,
                   engine::AnimationCurve({{0.f, 1.f}, {0.07f, 0.84f}, {0.16f, 1.07f}, {0.24f, 0.98f}, {kLength, 1.f}}));
    return made;
  }();
  return clip;
}

void AddTo(engine::GameObject& root) {
  auto player = root.AddComponent<engine::Animation>();
  player->playAutomatically = false;
  player->AddClip(Make());
  root.AddComponent<GridBasedSortingOrder>()->referenceTransform = engine::Ref<engine::GameObject>(&root);
}

}  // namespace BounceClip
