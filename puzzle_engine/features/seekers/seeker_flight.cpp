/*
 * Draws the moving flier and times what happens at its arrival. Fly ties the flier to a target
 * entity and schedules the effect on it, while FlyAlongBoard just draws and leaves any effect to
 * its caller. Both hand the node to DestroyLater.
 */
#include "puzzle_engine/features/seekers/seeker_flight.h"

#include "engine/tween/tweens.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/bombs/effect_node.h"
#include "puzzle_engine/util/obj.h"

namespace SeekerFlight {

namespace {
void DestroyLater(DelayedActionSystem& delayedAction, engine::Ref<engine::GameObject> node) {
  // The lambda holds its own copy of the reference; at 0.5 s the flier goes 0.2 s after its 0.3 s
  // flight has ended.
  if (node) delayedAction.After(kFlierLifetime, [node] { Obj::Destroy(node); });
}
}  // namespace

void Fly(const std::shared_ptr<AssetProxy<engine::GameObject>>& flier, BoardView* boardView,
         DelayedActionSystem& delayedAction, engine::Vector2 from, const std::shared_ptr<Entity>& target,
         std::function<void(const std::shared_ptr<Entity>&)> effect, bool makeFlier) {
  if (makeFlier) {
    engine::Ref<engine::GameObject> node;
    if (EntityView* view = target->view.Get()) {
      // The start is relative to the target: from (2,5) with the target at (4,1) it is (-2,4), and
      // moving to local zero ends on the target even if it has moved.
      node = EffectNode::Create(flier, &view->transform(),
                                {from.x - target->position.x, from.y - target->position.y, 0.f});
      if (node) engine::tweens::LocalMove(node->transform(), {0.f, 0.f, 0.f}, kFlightTime);
    } else if (boardView && boardView->entitiesContainer) {
      node = EffectNode::Create(flier, &boardView->entitiesContainer->transform(), {from.x, from.y, 0.f});
      if (node) engine::tweens::LocalMove(node->transform(), {target->position.x, target->position.y, 0.f}, kFlightTime);
    }
    DestroyLater(delayedAction, node);
  }
  // Stands outside the flier branch so that the effect is scheduled even with makeFlier false or
  // no node.
  target->After(kFlightTime, std::move(effect));
}

void FlyAlongBoard(const std::shared_ptr<AssetProxy<engine::GameObject>>& flier, BoardView* boardView,
                   DelayedActionSystem& delayedAction, engine::Vector2 from, IntVector2 to) {
  if (!boardView || !boardView->entitiesContainer) return;
  auto node = EffectNode::Create(flier, &boardView->entitiesContainer->transform(), {from.x, from.y, 0.f});
  if (!node) return;
  engine::tweens::LocalMove(node->transform(), {static_cast<float>(to.x), static_cast<float>(to.y), 0.f}, kFlightTime);
  DestroyLater(delayedAction, node);
}

}  // namespace SeekerFlight
