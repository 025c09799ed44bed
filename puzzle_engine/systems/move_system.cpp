#include "puzzle_engine/systems/move_system.h"

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<MoveSystem>(), BoardTypes::Register<Events>(), true);
}  // namespace

void MoveSystem::OnCreated() {
  instance = weak_from_this();
  MoveSystemLink::movingEntities = movingEntities;
}

void MoveSystem::ProcessMovingEntities() {
  for (const auto& entity : *movingEntities) {
    MoveComponent& move = entity->move;
    move.delayTime += Engine::deltaTime;
    if (move.delay < move.delayTime) {
      move.isWaiting = false;
      move.time += Engine::deltaTime;
      if (move.time < move.duration) {
        const float t = move.time / move.duration;
        const engine::Vector2 to(static_cast<float>(move.target.x), static_cast<float>(move.target.y));
        entity->position = engine::Vector2(move.origin.x + (to.x - move.origin.x) * t,
                                           move.origin.y + (to.y - move.origin.y) * t);
      } else {
        entity->position = engine::Vector2(static_cast<float>(move.target.x), static_cast<float>(move.target.y));
        move.approaching = true;
        move.isWaiting = false;
        move.active = false;
        movingEntities->Remove(entity);
      }
    }
    UpdateView(entity);
    if (const auto& synced = move.syncedEntity) {
      synced->position = entity->position;
      UpdateView(synced);
    }
  }
}

void MoveSystem::UpdateView(const std::shared_ptr<Entity>& entity) {
  EntityView* view = entity->view.Get();
  if (!view) return;
  if (entity->move.isWaiting)
    view->Hide();
  else
    view->Show();
  view->UpdateView();
}
