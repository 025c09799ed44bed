#include "puzzle_engine/systems/remove_entity_system.h"

#include <algorithm>

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<RemoveEntitySystem>(), true);

bool IsLive(const Pool& pool, const std::shared_ptr<Entity>& entity) {
  return std::find(pool.entities.begin(), pool.entities.end(), entity) != pool.entities.end();
}
}  // namespace

void RemoveEntitySystem::RemoveDestroyedEntities() {
  didOrWillRemoveEntities = false;
  // Newest first by index; an entity is copied only when it is removed.
  for (auto i = static_cast<std::ptrdiff_t>(pool->entities.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<std::ptrdiff_t>(pool->entities.size())) i = static_cast<std::ptrdiff_t>(pool->entities.size()) - 1;
    if (i < 0) break;
    const Entity& visited = *pool->entities[static_cast<std::size_t>(i)];
    if (visited.willBeDestroyed()) didOrWillRemoveEntities = true;
    if (!visited.willBeDestroyedThisFrame()) continue;
    const std::shared_ptr<Entity> entity = pool->entities[static_cast<std::size_t>(i)];
    if (entity->triggerByDestroying && !entity->triggered) {
      entity->triggered = true;
      events->Trigger(entity, TriggerType::Destroyed, nullptr);
    }
    // Destroying drops the entity's links to other entities: keep its replacement.
    const std::shared_ptr<Entity> replacement = entity->replaceBy;
    pool->DestroyEntity(entity);
    if (grid->IsValidPosition(entity->move.target)) grid->SetEntity(entity->layer, entity->move.target, nullptr);
    events->EntityDestroyed(entity);
    if (replacement && !EntityViewExtensions::HasView(replacement)) {
      // A replacement that a feature already published is not listed twice.
      if (!IsLive(*pool, replacement)) pool->Add(replacement);
      viewFactory->Create(replacement);
    }
  }
  grid->Update();
}

void RemoveEntitySystem::ReplaceEntityImmediately(const std::shared_ptr<Entity>& oldEntity,
                                                  const std::shared_ptr<Entity>& newEntity) {
  if (!oldEntity) return;
  pool->DestroyEntity(oldEntity);
  if (EntityView* view = oldEntity->view.Get()) view->DestroyView();
  if (newEntity) grid->SetEntity(newEntity->layer, newEntity->move.target, newEntity);
}
