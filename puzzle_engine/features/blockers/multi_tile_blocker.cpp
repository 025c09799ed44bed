/*
 * Joins touching cover tiles into groups that share one fate. At the level start a flood fill
 * assigns each tile to a group, and then the items underneath are locked. Hits lower the tiles
 * singly, while OnHit checks the sum of the group and removes all its tiles together; each
 * destroyed tile then releases its own item.
 */
#include "puzzle_engine/features/blockers/multi_tile_blocker.h"

#include <algorithm>

#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/features/blockers/cover_lock.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<MultiTileBlocker>(), true);

bool IsTile(const std::shared_ptr<Entity>& e) {
  return e && e->layer == Layer::Cover && e->type == EntityType::MultiTileBlocker;
}
}  // namespace

void MultiTileBlocker::OnInitCover(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::MultiTileBlocker) return;
  e->type = EntityType::MultiTileBlocker;
  e->hitpoints = BlockerRules::Hitpoints(*e, 0);
  e->blocking = true;
  e->hitBlocking = true;
  e->hittableByNeighbors = true;
  e->trickling = false;
  // A tile at zero must stay on the board while others in its group still have hit points; OnHit
  // decides when it goes.
  e->destroyOnZeroHitpoints = false;
}

void MultiTileBlocker::OnLevelInitialized() {
  // Groups of an earlier level are dropped first, so that the list holds only those built below.
  Dispose();
  if (!pool || !grid) return;
  for (const auto& tile : *pool) {
    // A tile already reached from an earlier one has its group, so each connected region gives
    // exactly one group.
    if (!IsTile(tile) || tile->multiTileBlocker.group) continue;
    auto group = std::make_shared<Group>();
    Collect(tile, group);
    groups.push_back(group);
  }
  for (const auto& tile : *pool)
    if (IsTile(tile))
      if (auto item = CoverLock::ItemUnder(*tile, *grid)) CoverLock::Lock(*tile, *item, CoverLock::kBoxFlags);
}

void MultiTileBlocker::Collect(const std::shared_ptr<Entity>& tile, const std::shared_ptr<Group>& group) {
  // An explicit stack replaces recursion, so a large region does not deepen the call stack.
  std::vector<std::shared_ptr<Entity>> open{tile};
  while (!open.empty()) {
    auto current = open.back();
    open.pop_back();
    // A tile can be pushed by two neighbours before it is visited; the second visit ends here,
    // which keeps it from being listed and summed twice.
    if (current->multiTileBlocker.group) continue;
    current->multiTileBlocker.group = group;
    group->tiles.push_back(current);
    const IntVector2 cell = current->move.target;
    // Pushed in reverse, so that the right neighbour is visited first.
    for (auto it = grid->allDirections.rbegin(); it != grid->allDirections.rend(); ++it) {
      const IntVector2 next(cell.x + it->x, cell.y + it->y);
      if (!grid->IsValidPosition(next)) continue;
      const auto& neighbour = grid->GetCover(next);
      if (IsTile(neighbour) && !neighbour->multiTileBlocker.group) open.push_back(neighbour);
    }
  }
}

void MultiTileBlocker::OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>&) {
  if (!IsTile(e) || !e->multiTileBlocker.group || e->willBeDestroyed()) return;
  const auto group = e->multiTileBlocker.group;
  // With tiles at 0 and 2 the sum is 2 and both stay; once the second reaches 0 as well, the whole
  // group goes.
  if (group->hitpoints() > 0) return;
  for (const auto& tile : group->tiles)
    if (tile && !tile->willBeDestroyed()) tile->RemoveAnimated();
}

void MultiTileBlocker::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (!IsTile(e) || !grid) return;
  // The flags are the same ones used for locking at the level start, and the two calls must stay
  // in step.
  CoverLock::ReleaseLater(*e, *grid, arrivingSystem, CoverLock::kBoxFlags);
}

// Tiles and groups own each other through shared pointers, so clearing only the list of groups
// would leave them keeping each other alive. Emptying the tile lists breaks that cycle.
void MultiTileBlocker::Dispose() {
  for (const auto& group : groups)
    if (group) group->tiles.clear();
  groups.clear();
}

void MultiTileBlocker::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(brushGroups, Layer::Cover, EntityType::MultiTileBlocker,
                                                EntityType::Definitions::MultiTileBlocker, false,
                                                CoverLock::BoxFilters());
}

void MultiTileBlocker::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::MultiTileBlocker);
}
