#include "puzzle_engine/board/entity_view.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/util/obj.h"

IHitpointsView* EntityView::HitPoints() {
  if (!hitPointsLooked_) {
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
  if (!entity) return;
  auto& t = transform();
  t.localPosition = engine::Vector3(entity->position.x, entity->position.y, t.localPosition.z);
}

void EntityView::DestroyView() {
  if (pool) {
    if (entity) entity->view = nullptr;
    entity.reset();
    pool->Release(*this);
    return;
  }
  Obj::Destroy(engine::Ref<engine::Component>(this));
}
