/*
 * Traces fixed paths across the board when a level starts, then moves and spawns pieces along them
 * on each trickle. Tracing advances the paths in turn, one cell per pass, and stops after the
 * first pass in which one of them fails. The lookup of claimed cells keeps paths from crossing,
 * and a shared barrier holds paths that have finished a turn until the others reach the same line.
 * Trickling reads only the finished point lists, so without paths it does nothing.
 */
#include "puzzle_engine/features/gravity/fluid_trickling.h"

#include "engine/core/game_object.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/fields/entity_empty_field_extensions.h"
#include "puzzle_engine/features/gravity/entity_trickling_extensions.h"
#include "puzzle_engine/features/gravity/fluid_path_gizmo.h"
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"
#include "puzzle_engine/grid/direction_extensions.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FluidTrickling>(), true);

bool Horizontal(Direction d) { return d == Direction::Left || d == Direction::Right; }
bool Vertical(Direction d) { return d == Direction::Up || d == Direction::Down; }
}  // namespace

void FluidTrickling::Dispose() {
  TricklingSystem::Dispose();
  positionLookup.clear();
  fluidPaths.clear();
  spawners.clear();
  receivers.clear();
  barrier.reset();
  isDirty = false;
}

void FluidTrickling::OnLevelInitialized() {
  if (isDirty) Dispose();
  items.Drop();
  entitiesThatNeedViews.clear();
  FindPaths();
}

void FluidTrickling::FindPaths() {
  isDirty = true;
  const IntVector2 size = grid->size;
  for (std::int32_t x = 0; x < size.x; ++x)
    for (std::int32_t y = 0; y < size.y; ++y) {
      const auto& field = grid->GetField(x, y);
      // Receivers are tested first because they carry a spawning component too and would otherwise
      // be counted as spawners.
      if (EntityReceivingExtensions::IsReceiving(field))
        receivers.push_back(field);
      else if (EntitySpawningExtensions::IsSpawning(field))
        spawners.push_back(field);
    }
  // Pairing is by index in the two lists, so unequal counts leave no paths at all and OnTrickle
  // returns at once. A board with neither kind also ends here, with the warning.
  if (spawners.size() != receivers.size() || spawners.empty()) {
    engine::Log::Warning(
        engine::Format("Spawners count {0} and receivers {1} does not match!", spawners.size(), receivers.size()));
    return;
  }
  for (std::size_t i = 0; i < spawners.size(); ++i) {
    auto path = std::make_shared<FluidPath>();
    path->id = static_cast<std::int32_t>(i);
    path->spawner = spawners[i];
    path->receiver = receivers[i];
    path->CurrentDirection = spawners[i]->spawning->direction;
    fluidPaths.push_back(path);
    // Each spawner's cell is claimed before tracing begins, so no path can run through another
    // path's start.
    AddPosition(path, spawners[i]->gridPosition());
  }
  // Every pass that does not fail adds a cell, so the board's cell count bounds them.
  const std::int64_t limit = static_cast<std::int64_t>(size.x) * size.y + 1;
  for (std::int64_t pass = 0; pass < limit && TracePass(); ++pass) {
  }
  AddGizmos();
}

// A blocked path does not cut the pass short: the paths after it still get their step, and the
// failure only prevents a further pass.
bool FluidTrickling::TracePass() {
  bool failed = false;
  for (const auto& path : fluidPaths) {
    // Checked before each path, so the barrier can fall in the middle of a pass. Example: paths
    // run down columns 0 and 1, and the corridor opens to the right at rows 3 and 2. Path 1 turns
    // at (1,3), enters (2,3), fixes the line x = 2 and waits. Path 0 turns at (0,2), passes (1,2)
    // and reaches (2,2). Both now wait, so path 1 drops the barrier at its next turn in the loop
    // and moves on to (3,3).
    if (barrier && barrier->waitingIds.size() == spawners.size()) barrier.reset();
    if (barrier && barrier->IsWaiting(path->id)) continue;
    TurnIfPossible(path);
    const IntVector2 next = path->CurrentPosition() + Extensions::DirToVector2(path->CurrentDirection);
    if (!CanMove(next)) {
      failed = true;
      continue;
    }
    AddPosition(path, next);
    // A path that waits on a receiver's cell has arrived, so this pass is the last one.
    if (barrier && barrier->IsWaiting(path->id) && EntityReceivingExtensions::IsReceiving(grid->GetField(next)))
      failed = true;
  }
  return !failed;
}

bool FluidTrickling::CanMove(IntVector2 cell) const {
  return grid->IsValidPosition(cell) && !EntityEmptyFieldExtensions::IsEmpty(grid->GetField(cell)) &&
         !positionLookup.contains(cell);
}

bool FluidTrickling::AddPosition(const std::shared_ptr<FluidPath>& path, IntVector2 cell) {
  if (positionLookup.contains(cell)) return false;
  path->points.push_back(cell);
  positionLookup[cell] = path;
  if (barrier) {
    if (barrier->isNew) {
      if (barrier->waitX) barrier->x = cell.x;
      if (barrier->waitY) barrier->y = cell.y;
      barrier->isNew = false;
    }
    const bool reached = (barrier->waitX && cell.x == barrier->x) || (barrier->waitY && cell.y == barrier->y);
    if (!barrier->IsWaiting(path->id) && reached) barrier->waitingIds.push_back(path->id);
  }
  return true;
}

bool FluidTrickling::TurnIfPossible(const std::shared_ptr<FluidPath>& path) {
  // One turn per path and barrier; otherwise a path that has just turned could turn again into an
  // open side cell before the others have caught up.
  if (barrier && barrier->HasTurned(path->id)) return false;
  const IntVector2 at = path->CurrentPosition();
  const Direction before = path->CurrentDirection;
  // The later test wins: Up over Down, Right over Left.
  if (Horizontal(before)) {
    if (CanMove(at + IntVector2(0, -1))) path->CurrentDirection = Direction::Down;
    if (CanMove(at + IntVector2(0, 1))) path->CurrentDirection = Direction::Up;
  } else if (Vertical(before)) {
    if (CanMove(at + IntVector2(-1, 0))) path->CurrentDirection = Direction::Left;
    if (CanMove(at + IntVector2(1, 0))) path->CurrentDirection = Direction::Right;
  }
  if (path->CurrentDirection == before) return false;
  if (!barrier) {
    barrier = std::make_shared<FluidTricklingBarrier>();
    // A turn to Left or Right waits on a column, a turn to Up or Down on a row. The line itself is
    // set by the next AddPosition, which in TracePass is this path's own step out of the turn.
    barrier->waitX = Horizontal(path->CurrentDirection);
    barrier->waitY = Vertical(path->CurrentDirection);
  }
  barrier->turnedIds.push_back(path->id);
  return true;
}

void FluidTrickling::AddGizmos() {
  for (const auto& path : fluidPaths) {
    // Colours repeat after five paths: path 5 is blue again, like path 0.
    path->Color = COLORS[static_cast<std::size_t>(path->id) % COLORS.size()];
    if (!EntityViewExtensions::HasView(path->spawner)) continue;
    auto& node = path->spawner->view->gameObject();
    if (node.GetComponent<FluidPathGizmo>()) continue;
    node.AddComponent<FluidPathGizmo>()->path = path;
  }
}

void FluidTrickling::ShowGizmos(bool show) {
  AddGizmos();  // spawners whose views came after the tracing
  for (const auto& path : fluidPaths)
    if (EntityViewExtensions::HasView(path->spawner))
      if (auto gizmo = path->spawner->view->gameObject().GetComponent<FluidPathGizmo>()) {
        // A gizmo found on the view may still hold a path from an earlier tracing, so it is given
        // the current one.
        gizmo->path = path;
        gizmo->drawn = show;
        gizmo->Refresh();
      }
}

void FluidTrickling::OnTrickle(bool preventMatches, bool setToFinal, bool forceAssignColors) {
  if (fluidPaths.empty() || (round && round->isPaused)) return;
  setToFinalPosition = setToFinal;
  items.Begin(grid->items());
  for (const auto& e : pool->entities) e->trickled = false;
  actuallyMoveEntity = true;
  makePrediction = false;
  bool changed = false;
  do {
    bool moved = false, spawned = false;
    // A path of points A, B, C gives the steps A to B and B to C. The |= does not short-circuit,
    // so every step runs even after one has succeeded.
    for (const auto& path : fluidPaths)
      for (std::size_t i = 1; i < path->points.size(); ++i)
        moved |= TrickleEntityFromTo(path->points[i - 1], path->points[i]);
    for (const auto& path : fluidPaths)
      for (std::size_t i = 1; i < path->points.size(); ++i)
        spawned |= SpawnEntity(path->points[i - 1], path->points[i]);
    // Only the first pass moves pieces for real. Later passes run with the flag off, and only
    // while makePrediction is set and the last pass changed something.
    actuallyMoveEntity = false;
    changed = moved || spawned;
  } while (changed && makePrediction);
  if (colorAssignmentEnabled && (makePrediction || forceAssignColors) && smartAssignment)
    smartAssignment->Assign(items.matrix(), preventMatches);
  for (const auto& e : entitiesThatNeedViews)
    if (viewFactory) viewFactory->Create(e);
  entitiesThatNeedViews.clear();
}
