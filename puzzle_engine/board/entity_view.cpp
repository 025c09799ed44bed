/*
 * Places, moves and releases the view of one entity. Position changes go through a single tween
 * handle, stopped before a new placement so that two sources never drive the transform together.
 * The z coordinate is kept throughout.
 */
#include "puzzle_engine/board/entity_view.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/util/obj.h"

IHitpointsView* EntityView::HitPoints() {
  if (!hitPointsLooked_) {
    // Set before the search, so that finding nothing is remembered too and the children are not
    // searched again.
    hitPointsLooked_ = true;
    for (const auto& component : GetComponentsInChildren<engine::Component>(true))
      if (auto* found = dynamic_cast<IHitpointsView*>(component.Get())) {
        hitPoints_ = found;
        break;
      }
  }
  return hitPoints_;
}

void EntityView::UpdateView() {
  if (moveViewTween && !moveViewTween.IsComplete()) moveViewTween.Kill();
  if (!entity) return;
  auto& t = transform();
  t.localPosition = engine::Vector3(entity->position.x, entity->position.y, t.localPosition.z);
}

void EntityView::MoveView(engine::Vector2 target, float duration) {
  if (moveViewTween) moveViewTween.Kill();
  auto& t = transform();
  moveViewTween = engine::tweens::LocalMove(t, engine::Vector3(target.x, target.y, t.localPosition.z), duration)
                      .SetEase(engine::Ease::Linear);
}

void EntityView::MoveView(engine::Vector2 start, engine::Vector2 target, float duration) {
  if (moveViewTween) moveViewTween.Kill();
  auto& t = transform();
  // The tween starts from the current local position, so the start has to be set first.
  t.localPosition = engine::Vector3(start.x, start.y, t.localPosition.z);
  MoveView(target, duration);
}

void EntityView::DestroyView() {
  if (pool) {
    // Both directions of the link are cut before the release, so the view goes back to its pool
    // without an entity.
    if (entity) entity->view = nullptr;
    entity.reset();
    pool->Release(*this);
    return;
  }
  Obj::Destroy(engine::Ref<engine::Component>(this));
}
