/*
 * Creates entities, publishes them in the live list and takes them out again. An entity may be
 * built unpublished and added later, which is when its join time is stamped. Destroying one also
 * cuts its group memberships and links, because entities that share ownership of each other would
 * never be freed.
 */
#include "puzzle_engine/board/entity_pool.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/util/obj.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<Pool>(), true);
}  // namespace

std::shared_ptr<Entity> Pool::CreateEntity(bool addToEntityList) {
  std::shared_ptr<Entity> entity;
  if (!pool.empty()) {
    entity = pool.front();
    pool.erase(pool.begin());
  } else {
    entity = std::make_shared<Entity>();
  }
  if (addToEntityList) Add(entity);
  return entity;
}

void Pool::Add(const std::shared_ptr<Entity>& entity) {
  entities.push_back(entity);
  entity->timeAddedToEntities = Engine::time;
}

void Pool::DestroyEntity(const std::shared_ptr<Entity>& entity) {
  if (!entity) return;
  // With maxPoolSize at 0 this test is never true, so CreateEntity makes a new entity each time.
  if (static_cast<std::int32_t>(pool.size()) < maxPoolSize) pool.push_back(entity);
  // Pass a pointer held outside the live list: erasing shifts later elements down, and a reference
  // into the list would then name another entity.
  auto it = std::find(entities.begin(), entities.end(), entity);
  if (it != entities.end()) entities.erase(it);
  entity->move.active = false;
  EntityGroup::RemoveFromAllGroups(entity);
  // Links to other entities (partners, replacements, closures) would keep cycles alive.
  entity->ReleaseLinks();
}

void Pool::Clear() {
  for (const auto& entity : entities) {
    if (auto* v = entity->view.Get()) Obj::Destroy(engine::Ref<engine::Component>(v));
    entity->ReleaseLinks();
  }
  entities.clear();
}

void Pool::Dispose() {
  // Unlike Clear, this leaves the view objects alone and also empties the free list.
  for (const auto& entity : entities) entity->ReleaseLinks();
  for (const auto& entity : pool) entity->ReleaseLinks();
  entities.clear();
  pool.clear();
}

const std::shared_ptr<Entity>& Pool::operator[](std::int32_t i) const {
  if (i < 0 || i >= Count()) throw engine::ArgumentOutOfRangeException("index");
  return entities[static_cast<std::size_t>(i)];
}

// Replaces the slot only: no join time is stamped and the previous entity keeps its links.
void Pool::Set(std::int32_t i, std::shared_ptr<Entity> entity) {
  if (i < 0 || i >= Count()) throw engine::ArgumentOutOfRangeException("index");
  entities[static_cast<std::size_t>(i)] = std::move(entity);
}
