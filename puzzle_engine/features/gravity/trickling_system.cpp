/*
 * Runs a trickle as repeated passes over a working array of items: pieces fall straight, then
 * slide, then spawners refill, area by area. The first pass really moves pieces. Later passes run
 * only while new pieces were made; they play the future on the array and leave new pieces in
 * spawner queues, unless the set-to-final mode places everything at once. The cell operations read
 * the pass flags and currentArea, so OnTrickle and IterateAllAreas have to set these first, and
 * OnLevelInitialized must have provided the areas.
 */
#include "puzzle_engine/features/gravity/trickling_system.h"

#include "puzzle_engine/features/gravity/entity_trickling_extensions.h"
#include "puzzle_engine/features/gravity/trickle_steps.h"
#include "puzzle_engine/grid/direction_extensions.h"
#include "puzzle_engine/grid/grid_search.h"
#include "puzzle_engine/grid/grid_walks.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<TricklingSystem>(), true);

using TrickleSteps::MovingOn;
}  // namespace

TricklingSystem::TricklingSystem()
    : moveOperation([this](std::int32_t x, std::int32_t y, Direction d) { return MoveEntity(x, y, d); }),
      spawnOperation([this](std::int32_t x, std::int32_t y, Direction d) { return SpawnEntity(x, y, d); }),
      diagonalOperation([this](std::int32_t x, std::int32_t y, Direction d) { return MoveDiagonal(x, y, d); }),
      lookAheadOperation(
          [this](std::int32_t x, std::int32_t y, Direction d) { return CanTrickleFromDirection(x, y, d); }) {}

void TricklingSystem::Dispose() {
  items.Drop();
  tricklingAreas.reset();
  currentArea.reset();
  entitiesThatNeedViews.clear();
}

void TricklingSystem::OnLevelInitialized() {
  items.Drop();
  entitiesThatNeedViews.clear();
  tricklingAreas = events ? events->CreateGridAreas() : nullptr;
  if (!tricklingAreas) tricklingAreas = TricklingAreas::MakeDefault(grid->size);
}

void TricklingSystem::OnConfirmDirection(IntVector2 cell, Direction direction) {
  if (!tricklingAreas) return;
  for (const auto& area : tricklingAreas->areas)
    if (area && area->bound.Contains(cell)) {
      // The reverse first: an invalid direction throws before any area takes it.
      const Direction reverse = ReverseTricklingDirection(direction);
      area->direction = direction;
      area->reverseDirection = reverse;
    }
}

void TricklingSystem::ResetAreas() {
  if (!tricklingAreas) return;
  for (const auto& area : tricklingAreas->areas)
    if (area) area->ResetArea();
}

void TricklingSystem::OnTrickle(bool preventMatches, bool setToFinal, bool forceAssignColors) {
  if (round && round->isPaused) return;
  setToFinalPosition = setToFinal;
  items.Begin(grid->items());
  for (const auto& e : pool->entities) e->trickled = false;
  actuallyMoveEntity = true;
  makePrediction = false;
  if (tricklingAreas)
    for (const auto& area : tricklingAreas->areas)
      if (area) area->ResetDiagonalPredictions();
  bool changed = false;
  // For an empty column of three, pass one emits for real, passes two and three queue a piece
  // each, and pass four changes nothing and ends the loop. A real pass that made no new piece ends
  // it at once.
  do {
    // The three results are kept apart so that every step runs; joining the calls with || would
    // skip the later ones after a first success.
    const bool moved = TrickleOrthogonally();
    const bool slid = TrickleDiagonally();
    const bool spawned = Refill();
    actuallyMoveEntity = false;
    changed = moved || slid || spawned;
  } while (changed && makePrediction);
  // Colours come before the views, so where assignment ran, a view is created for a piece that
  // already has its colour.
  if (colorAssignmentEnabled && (makePrediction || forceAssignColors) && smartAssignment)
    smartAssignment->Assign(items.matrix(), preventMatches);
  for (const auto& e : entitiesThatNeedViews)
    if (viewFactory) viewFactory->Create(e);
  entitiesThatNeedViews.clear();
}

bool TricklingSystem::IterateAllAreas(bool useSecondaryDirection, bool reverse, bool skipFirstLine,
                                      const CellOperation& operation) {
  if (!tricklingAreas) return false;
  bool any = false;
  const auto& fields = *grid->fields().entries;
  for (const auto& area : tricklingAreas->areas) {
    if (!area) continue;
    currentArea = area;
    // A change in one area doesn't stop the walk; the remaining areas still get their turn.
    if (Extensions::Iterate(fields, *area, useSecondaryDirection, reverse, skipFirstLine, operation)) any = true;
  }
  return any;
}

bool TricklingSystem::TrickleOrthogonally() { return IterateAllAreas(false, false, false, moveOperation); }

bool TricklingSystem::TrickleDiagonally() {
  // Evaluated before the walk that uses it, as the slides in that walk advance the counter it
  // comes from.
  if (tricklingAreas)
    for (const auto& area : tricklingAreas->areas)
      if (area) area->EvaluateSecondaryDirection(actuallyMoveEntity);
  return IterateAllAreas(true, true, true, diagonalOperation);
}

bool TricklingSystem::Refill() { return IterateAllAreas(false, false, false, spawnOperation); }

bool TricklingSystem::MoveEntity(std::int32_t x, std::int32_t y, Direction direction) {
  const IntVector2 from(x, y);
  return TrickleEntityFromTo(from, from + Extensions::DirToVector2(direction));
}

bool TricklingSystem::TrickleEntityFromTo(IntVector2 from, IntVector2 to) {
  const std::shared_ptr<Entity> p = items.At(from);
  if (!p) return false;
  if (!p->trickling) {
    // A piece that doesn't fall still has to finish a move it was on, here without the bounce.
    if (actuallyMoveEntity && p->move.approaching) TrickleSteps::Arrive(p, arrivingSystem);
    return false;
  }
  // In the real pass a piece between cells is left alone; the prediction passes move it on in the
  // array as if it had got there.
  if (p->willBeDestroyed() || (actuallyMoveEntity && MovingOn(*p))) return false;
  const bool blocked = !items.Contains(to) || items.At(to) || p->swap.active ||
                       EntityTricklingExtensions::IsBlocking(grid->GetField(to));
  bool result = false;
  if (!blocked) {
    items.Set(to, p);
    items.Set(from, nullptr);
    if (setToFinalPosition) {
      TrickleSteps::PlaceAt(p, to);
      return true;
    }
    result = true;
  }
  if (!actuallyMoveEntity || p->trickled || MovingOn(*p)) return result;
  if (!blocked) {
    p->Move(to, TrickleSteps::kMoveDuration, false, 0);
    return true;
  }
  // Only a blocked piece lands. One with a free cell ahead got its next Move above, so it neither
  // bounces nor arrives in between.
  if (p->move.approaching) TrickleSteps::Land(p, arrivingSystem);
  return false;
}

// The nearest cell with an answer decides: a piece by whether it falls, a spawner yes, a blocking
// field no, and an empty open cell passes the question on. The piece is asked before its field, so
// one that doesn't fall cuts the cell off from a spawner behind it.
bool TricklingSystem::CanTrickleFromDirection(std::int32_t x, std::int32_t y, Direction direction) {
  const auto& fields = *grid->fields().entries;
  return Extensions::SearchTowards(
      fields, x, y, direction,
      [this](std::int32_t cx, std::int32_t cy) -> OptionalResult<bool> {
        if (const auto& item = items.At(cx, cy)) return OptionalResult<bool>::Some(item->trickling);
        const auto& field = grid->GetField(cx, cy);
        if (EntitySpawningExtensions::IsSpawning(field)) return OptionalResult<bool>::Some(true);
        if (EntityTricklingExtensions::IsBlocking(field)) return OptionalResult<bool>::Some(false);
        return OptionalResult<>::None;
      },
      true);
}

bool TricklingSystem::MoveDiagonal(std::int32_t x, std::int32_t y, Direction direction) {
  const IntVector2 cell(x, y);
  if (items.At(cell) || EntityTricklingExtensions::IsBlocking(grid->GetField(cell)) ||
      lookAheadOperation(x, y, direction))
    return false;
  const auto& candidates = currentArea->GetDiagonalPositions(cell, direction);
  const std::int32_t counter = currentArea->GetDiagonalDirection(actuallyMoveEntity);
  // An odd counter starts with candidate 1 and then tries 0, an even one the other way round.
  const std::size_t first = static_cast<std::size_t>(counter % 2 != 0 ? 1 : 0);
  std::shared_ptr<Entity> taken;
  IntVector2 takenFrom;
  for (std::size_t i = 0; i < 2; ++i) {
    const IntVector2 c = candidates[(first + i) % 2];
    const auto& p = items.At(c);
    if (!TrickleSteps::CanSlide(p, actuallyMoveEntity)) continue;
    if (!p->sticky) {  // the first that is not sticky wins at once
      taken = p;
      takenFrom = c;
      break;
    }
    // A sticky piece is only a reserve; the first one found is kept, so with two sticky ones the
    // preferred side wins.
    if (!taken) {
      taken = p;
      takenFrom = c;
    }
  }
  if (!taken) return false;
  items.Set(cell, taken);
  items.Set(takenFrom, nullptr);
  currentArea->SetDiagonalDirection(actuallyMoveEntity);
  if (setToFinalPosition)
    TrickleSteps::PlaceAt(taken, cell);
  else if (actuallyMoveEntity && !taken->trickled && !MovingOn(*taken))
    taken->Move(cell, TrickleSteps::kMoveDuration, false, 0);
  return true;
}

bool TricklingSystem::SpawnEntity(std::int32_t x, std::int32_t y, Direction direction) {
  const IntVector2 from(x, y);
  return SpawnEntity(from, from + Extensions::DirToVector2(direction));
}

bool TricklingSystem::SpawnEntity(IntVector2 from, IntVector2 to) {
  const auto& spawner = grid->GetField(from);
  if (!EntitySpawningExtensions::IsSpawning(spawner) || !items.Contains(to) || items.At(to) ||
      EntityTricklingExtensions::IsBlocking(grid->GetField(to)))
    return false;
  // Asked before canSpawn, so that a listener can still fill an empty queue.
  if (events) events->TryFillSpawnQueue(spawner);
  SpawningComponent& spawning = *spawner->spawning;
  if (!spawning.canSpawn()) return false;
  std::shared_ptr<Entity> piece;
  // Only the real pass takes from the front. Prediction passes append at the back, so the order
  // holds, and an emission from the queue leaves makePrediction as it was.
  if (actuallyMoveEntity && !setToFinalPosition && !spawning.queue.empty()) {
    piece = spawning.queue.front();
    spawning.queue.erase(spawning.queue.begin());
  } else {
    piece = pool->CreateEntity(false);
    piece->move.target = from;
    piece->position = engine::Vector2(static_cast<float>(from.x), static_cast<float>(from.y));
    piece->layer = Layer::Item;
    piece->trickling = true;
    piece->needsSmartAssignment = true;
    piece->spawnedBy = spawning.id;
    makePrediction = true;
  }
  if (setToFinalPosition) {
    pool->Add(piece);
    TrickleSteps::PlaceAt(piece, to);
    entitiesThatNeedViews.push_back(piece);
  } else if (actuallyMoveEntity) {
    pool->entities.push_back(piece);  // no time stamp
    piece->Move(to, TrickleSteps::kMoveDuration, false, 0);
    entitiesThatNeedViews.push_back(piece);
  } else {
    spawning.queue.push_back(piece);
  }
  // Set in every mode, so that the next pass finds the cell taken and can move the piece on.
  items.Set(to, piece);
  return true;
}
