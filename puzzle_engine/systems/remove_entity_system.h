#pragma once
// Takes entities off the board once their removal time has come, and replaces entities
// at once for features that swap one piece for another. A removed entity's view is not
// touched here: it was released when the entity was hit (or animated away).
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/views/view_factory.h"

class RemoveEntitySystem : public Controller {
 public:
  Pool* pool = nullptr;
  Events* events = nullptr;
  Grid* grid = nullptr;
  ViewFactory* viewFactory = nullptr;
  // After each pass: whether any live entity was scheduled for removal during it.
  bool didOrWillRemoveEntities = false;

  // Newest entity first: each one due is triggered (once, when it triggers on
  // destruction), destroyed, taken out of its grid slot and announced; its replacement,
  // when it has no view yet, is published (once) and given one. Then the grid is rebuilt.
  void RemoveDestroyedEntities();
  // The old entity destroyed and its view released, the new one (already live) written
  // into the grid at its own layer and move target. Nothing for a missing old entity.
  void ReplaceEntityImmediately(const std::shared_ptr<Entity>& oldEntity, const std::shared_ptr<Entity>& newEntity);

 private:
  GAME_INJECT(Controller, pool, events, grid, viewFactory)
};

GAME_TYPE_NAME(RemoveEntitySystem, "RemoveEntitySystem")
