/*
 * Finds where in the world an effect on an entity belongs.
 */
#include "round/specials/diamonds/diamond_effect_support.h"

namespace DiamondEffects {

engine::Vector3 ViewPosition(const Entity& entity, const BoardView* board) {
  if (entity.view) return entity.view->transform().position();
  const engine::Vector3 local{entity.position.x, entity.position.y, 0.f};
  // Without a board view, board coordinates serve as world coordinates.
  return board ? board->transform().TransformPoint(local) : local;
}

}  // namespace DiamondEffects
