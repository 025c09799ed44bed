/*
 * Lets gems fall and feeds new ones in from the spawners. OnTrickle alternates TrickleVertically
 * and Refill over the items matrix: the first pass starts real moves, or places gems directly when
 * setToFinal is set. When a new gem had to be created, further passes follow until nothing
 * changes, and in animated play they only simulate and leave the rest of the wave in the spawner
 * queues. The whole wave can then be coloured together, and later calls take their gems from those
 * queues. The passes share items, actuallyMoveEntity and makePrediction, so both steps rely on
 * OnTrickle having set these up.
 */
#include "round/refill/top_trickling_feature.h"

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<TopTricklingFeature>(), true);

void PlayBounce(const Entity& entity) {
  if (auto* view = dynamic_cast<BoardEntityView*>(entity.view.Get())) view->PlayAnimation(Animations::Bounce, true);
}
}  // namespace

void TopTricklingFeature::Dispose() {
  items = EntityMatrix();
  tricklingAreas.reset();
  entitiesThatNeedViews.clear();
}

void TopTricklingFeature::OnLevelInitialized() {
  items = EntityMatrix();
  entitiesThatNeedViews.clear();
  tricklingAreas = events ? events->CreateGridAreas() : nullptr;
  // Without events, or when they supply no areas, the default areas for the grid size apply.
  if (!tricklingAreas) tricklingAreas = TricklingAreas::MakeDefault(grid->size);
}

void TopTricklingFeature::OnConfirmDirection(IntVector2 pos, Direction dir) {
  if (!tricklingAreas) return;
  for (const auto& area : tricklingAreas->areas)
    if (area && area->bound.Contains(pos)) {
      area->direction = dir;
      area->reverseDirection = ReverseTricklingDirection(dir);
    }
}

void TopTricklingFeature::ResetAreas() {
  if (!tricklingAreas) return;
  for (const auto& area : tricklingAreas->areas)
    if (area) area->ResetArea();
}

void TopTricklingFeature::Write(int x, int y, std::shared_ptr<Entity> entity) {
  if (!itemsCopied) {
    // Copy on first write: predictions never touch the real board.
    const auto& board = *items.entries;
    // The last copy is reused only if nobody else still holds it and its size fits; otherwise a
    // new one is allocated.
    if (itemsCopy && itemsCopy.use_count() == 1 && itemsCopy->GetLength(0) == board.GetLength(0) &&
        itemsCopy->GetLength(1) == board.GetLength(1))
      for (std::size_t i = 0; i < board.CellCount(); ++i) itemsCopy->cell(i) = board.cell(i);
    else
      itemsCopy = std::make_shared<Array2D<std::shared_ptr<Entity>>>(board);
    items = EntityMatrix(itemsCopy);
    itemsCopied = true;
  }
  items(x, y) = std::move(entity);
}

bool TopTricklingFeature::FieldBlocks(int x, int y) const {
  // A cell below the board does not count as blocking; the caller's target >= 0 check stops the
  // fall there.
  return y >= 0 && EntityExtensions::IsBlocking(grid->GetField(x, y));
}

void TopTricklingFeature::OnTrickle(bool /*preventMatches*/, bool setToFinal, bool forceAssignColors) {
  if (!Active) return;
  items = grid->items();
  itemsCopied = false;
  // The last copy lets go of its gems here, as a copy of its own would.
  if (itemsCopy)
    for (std::size_t i = 0; i < itemsCopy->CellCount(); ++i) itemsCopy->cell(i) = nullptr;
  setToFinalPosition = setToFinal;
  for (const auto& e : pool->entities) e->trickled = false;
  actuallyMoveEntity = true;
  makePrediction = false;
  bool changed = false;
  do {
    const bool fell = TrickleVertically();
    const bool placed = Refill();
    changed = fell || placed;
    // Later passes start no animated moves. If the first pass created no gem there is nothing to
    // predict, and the loop ends after it.
    actuallyMoveEntity = false;
  } while (changed && makePrediction);
  // Runs before the views are created, so they are built from gems whose colour is settled.
  if (colorAssignmentEnabled && (makePrediction || forceAssignColors)) colorAssignment->Assign(items);
  for (const auto& e : entitiesThatNeedViews) viewFactory->Create(e);
  entitiesThatNeedViews.clear();
}

void TopTricklingFeature::CleanUpArrived(const std::shared_ptr<Entity>& entity) {
  arrivingSystem->Add(entity);
  entity->move.approaching = false;
  entity->move.active = false;
  entity->justSpawned = false;
}

bool TopTricklingFeature::TrickleVertically() {
  bool moved = false;
  bool startedMove = false;
  for (int x = 0; x < items.size.x; ++x) {
    int empty = 0;
    for (int y = 0; y < items.size.y; ++y) {
      const std::shared_ptr<Entity> e = items(x, y);
      if (!e) {
        ++empty;
        continue;
      }
      if (!e->trickling) {
        if (actuallyMoveEntity && e->move.approaching) CleanUpArrived(e);
        continue;
      }
      // A gem still in flight keeps its cell in the real pass; predictions treat it as landed and
      // let it fall on.
      if (actuallyMoveEntity && e->move.active && !e->move.approaching) continue;
      // With y 1 to 3 empty, a gem at y 4 has empty = 3 and goes to y 1. The count stays as it is
      // after the fall, so the gem at y 5 goes to y 2.
      const int target = y - empty;
      const bool canFall =
          empty > 0 && target >= 0 && !items(x, target) && !e->swap.active && !FieldBlocks(x, y - 1);
      if (canFall) {
        Write(x, y, nullptr);
        Write(x, target, e);
        moved = true;
        if (setToFinalPosition) {
          e->move.target = IntVector2(x, target);
          e->position = engine::Vector2(static_cast<float>(x), static_cast<float>(target));
          if (e->view) e->view->UpdateView();
          continue;
        }
      }
      if (!actuallyMoveEntity || e->trickled || (e->move.active && !e->move.approaching)) continue;
      if (canFall) {
        // One move for the whole drop, whatever its length.
        e->Move(IntVector2(x, target), e->justSpawned ? FirstDropDuration : DropDuration, false, 0);
        // Cleared so that only the first drop after spawning uses FirstDropDuration.
        e->justSpawned = false;
        startedMove = true;
      } else if (e->move.approaching) {
        PlayBounce(*e);
        CleanUpArrived(e);
      }
    }
  }
  if (startedMove) events->EntityArrived(nullptr);
  return moved;
}

bool TopTricklingFeature::Refill() {
  bool placed = false;
  for (int x = 0; x < items.size.x; ++x)
    for (int y = 1; y < items.size.y; ++y) {
      // A spawner feeds the cell below it, at most one gem per pass, which is why y starts at 1.
      const auto& spawner = grid->GetField(x, y);
      if (!spawner || !spawner->spawning || items(x, y - 1) || FieldBlocks(x, y - 1)) continue;
      events->TryFillSpawnQueue(spawner);
      SpawningComponent& spawning = *spawner->spawning;
      if (!spawning.canSpawn()) continue;
      std::shared_ptr<Entity> entity;
      // In a real, animated pass a queued gem goes first, in the order foreseen; creating one
      // instead sets makePrediction and so triggers the simulation.
      if (actuallyMoveEntity && !spawning.queue.empty() && !setToFinalPosition) {
        entity = spawning.queue.front();
        spawning.queue.erase(spawning.queue.begin());
      } else {
        entity = pool->CreateEntity(false);
        entity->position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
        entity->move.target = IntVector2(x, y);
        entity->move.active = false;
        entity->layer = Layer::Item;
        entity->trickling = true;
        entity->needsSmartAssignment = true;
        entity->spawnedBy = spawning.id;
        makePrediction = true;
      }
      const IntVector2 below(x, y - 1);
      if (setToFinalPosition) {
        pool->Add(entity);
        entity->position = engine::Vector2(static_cast<float>(below.x), static_cast<float>(below.y));
        entity->move.target = below;
        entitiesThatNeedViews.push_back(entity);
      } else if (actuallyMoveEntity) {
        entity->justSpawned = true;
        SpawnNewEntity(entity, below);
      } else {
        // Only foreseen: the gem waits here without a move or a view, yet the Write below puts it
        // in the matrix so later passes can let it fall and make room for the next.
        spawning.queue.push_back(entity);
      }
      Write(below.x, below.y, entity);
      placed = true;
    }
  return placed;
}

void TopTricklingFeature::SpawnNewEntity(const std::shared_ptr<Entity>& entity, IntVector2 cell) {
  pool->Add(entity);
  // The flight starts at SpawningHeight, whatever the spawner's own row.
  entity->Move(IntVector2(cell.x, SpawningHeight), cell, SpawnDuration, true, SpawningDelay);
  entitiesThatNeedViews.push_back(entity);
}
