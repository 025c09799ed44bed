#pragma once
// Multi-tile blockers ("m" + hit points, at least 0, Cover layer): neighbouring tiles
// form one group at the level start. Each tile takes hits like any cover, but none goes
// alone: when a hit leaves the group without hit points, every tile is removed at once
// with its animation. Each tile locks its item and releases it as a box does.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/systems/arriving_system.h"

// A tile's group (the entity component multiTileBlocker holds it).
class MultiTileBlockerGroup {
 public:
  std::vector<std::shared_ptr<Entity>> tiles;
  // The tiles' hit points summed.
  std::int32_t hitpoints() const {
    std::int32_t sum = 0;
    for (const auto& tile : tiles) sum += tile ? tile->hitpoints : 0;
    return sum;
  }
};

class MultiTileBlocker : public Feature {
 public:
  using Group = MultiTileBlockerGroup;

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  std::vector<std::shared_ptr<Group>> groups;

  void OnInitCover(const std::shared_ptr<Entity>& e);
  // Builds the groups (newest tile first, each spreading right, up, left, down) and locks
  // the items under the tiles.
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  void Dispose();

 private:
  void Collect(const std::shared_ptr<Entity>& tile, const std::shared_ptr<Group>& group);

  GAME_INJECT(Feature, pool, grid, arrivingSystem)
};

GAME_TYPE_NAME(MultiTileBlocker, "MultiTileBlocker")
