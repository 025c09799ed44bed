#include "puzzle_engine/systems/move_system.h"

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<MoveSystem>(), true);
}  // namespace

void MoveSystem::OnCreated() {
  instance = weak_from_this();
  MoveSystemLink::movingEntities = movingEntities;
}

void MoveSystem::ProcessMovingEntities() {
  // By index from the end, so that an entity whose move ends can leave during the walk;
  // the element is copied only then (a steady frame copies no shared pointers).
  auto& items = movingEntities->items;
  for (auto i = static_cast<std::ptrdiff_t>(items.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<std::ptrdiff_t>(items.size())) i = static_cast<std::ptrdiff_t>(items.size()) - 1;
    if (i < 0) break;
    const std::shared_ptr<Entity>* entity = &items[static_cast<std::size_t>(i)];
    std::shared_ptr<Entity> ended;
    MoveComponent& move = (*entity)->move;
    move.delayTime += Engine::deltaTime;
    if (move.delay < move.delayTime) {
      move.isWaiting = false;
      move.time += Engine::deltaTime;
      const engine::Vector2 to(static_cast<float>(move.target.x), static_cast<float>(move.target.y));
      if (move.time < move.duration) {
        const float t = move.time / move.duration;
        (*entity)->position =
            engine::Vector2(move.origin.x + (to.x - move.origin.x) * t, move.origin.y + (to.y - move.origin.y) * t);
      } else {
        (*entity)->position = to;
        move.approaching = true;
        move.isWaiting = false;
        move.active = false;
        ended = *entity;
        entity = &ended;
        movingEntities->Remove(ended);
        if (arrivingSystem && arrivingSystem->enabled) arrivingSystem->Add(ended);
      }
    }
    UpdateView(*entity);
    if (const auto& synced = (*entity)->move.syncedEntity) {
      synced->position = (*entity)->position;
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
