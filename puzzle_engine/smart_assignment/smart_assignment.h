#pragma once
// Gives every board piece that waits for a colour an entry of its spawning set: within
// the entries' and the level's global minimum and maximum counts, planting whole moves
// until each set has its minimum number of moves, keeping planted moves away from the
// spawners on a board without moves, and avoiding ready matches when asked. A board
// without moves that cannot get one requests a reshuffle.
//
// Random draws come from the board's shared generator in a fixed order (replays repeat
// them). The strict search (no ready matches) backtracks; it has a step budget, after
// which the relaxed pass colours the board anyway, so that no board freezes a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/matching/find_moves.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"
#include "puzzle_engine/views/view_factory.h"

class SmartAssignment : public Controller {
 public:
  static constexpr std::int32_t ForcedWeight = 2147483647;
  // Candidate trials of the strict search before it gives up for the relaxed pass: far
  // more than any solvable board of up to 16x16 has needed, and about a tenth of a
  // second when a board cannot be solved.
  static constexpr std::int64_t DefaultStrictSearchBudget = 50000;

  struct SpawningSetState {
    std::vector<std::int32_t> countPerSpawningSetEntry;
    std::map<std::string, std::int32_t> entryIndexForDefinitionConfiguration;
    void Clear() {
      countPerSpawningSetEntry.clear();
      entryIndexForDefinitionConfiguration.clear();
    }
  };
  struct EntityCountPerSpawningSetResult {
    std::vector<SpawningSetState>* spawningSetStates = nullptr;
    SpawningSetState* globalSpawningSetState = nullptr;
  };

  FindMatches* findMatches = nullptr;
  Grid* grid = nullptr;
  ViewFactory* viewFactory = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;
  FindMoves* findMoves = nullptr;
  ReshuffleSystem* reshuffleSystem = nullptr;
  Pool* pool = nullptr;

  bool alwaysPreventMatches = false;
  std::vector<FindMoves::SpawningSetMoves>* moves = nullptr;
  std::vector<IntVector2> openPositions;
  bool preventMatches = false;
  Matrix<bool> touchedPositions;
  std::vector<SpawningSetState> spawningSetStates;
  SpawningSetState globalSpawningSetState;
  std::string createdMovesLog;
  std::vector<SpawningSet::Entry> createMoveSpawningSetEntries;
  std::int64_t strictSearchBudget = DefaultStrictSearchBudget;

  // Colours every piece of the layer that needs one (every caller passes Grid.items).
  void Assign(const EntityMatrix& items, bool prevent);

  // x, x+1, x-1, x+2, x-2, … kept inside 0 … xMax-1, until the distance reaches xMax.
  static std::vector<std::int32_t> AlternateLeftAndRight(std::int32_t x, std::int32_t xMax);

  EntityCountPerSpawningSetResult CountItems(const std::vector<std::shared_ptr<SpawningSet>>& sets,
                                             const std::optional<std::vector<std::shared_ptr<SpawningConstraints>>>& global,
                                             const EntityMatrix& layer);
  void RemovePotentialMovesCloseToSpawner(std::vector<FindMoves::SpawningSetMoves>& census, IntVector2 boardSize);
  bool DoWeHaveEnoughMoves(const std::vector<FindMoves::SpawningSetMoves>& census) const;
  void CreateMoves(const EntityMatrix& layer, std::vector<FindMoves::SpawningSetMoves>& census);
  bool CreateMove(const EntityMatrix& layer, const FindMoves::Pattern& pattern, const FindMoves::Move& move,
                  std::int32_t setIndex);
  bool BacktrackingSearch(std::int32_t index, const EntityMatrix& layer, bool enforceRules);
  void FillWithWeightedEntries(std::vector<SpawningSet::Entry>& list, std::int32_t assignedGemCount,
                               const SpawningSetState& state, const SpawningSet& set, const std::string& definition);
  // The index in list of the picked entry, a weighted draw (an entry of the largest weight
  // always wins); "No entry found in spawning set." when the weights sum to less than 1.
  static std::size_t PickSpawningSetEntry(const std::vector<SpawningSet::Entry>& list);
  void UpdateSpawningStates(std::int32_t itemCount, SpawningSetState& state, const SpawningSet::Entry& entry);
  void AssignEntity(const std::shared_ptr<Entity>& piece, const std::string& definition,
                    const std::string& configuration);

 private:
  const Level& CurrentLevel() const;
  std::int64_t budgetLeft_ = 0;
  bool budgetReported_ = false;

  GAME_INJECT(Controller, findMatches, grid, viewFactory, round, events, findMoves, reshuffleSystem, pool)
};

GAME_TYPE_NAME(SmartAssignment, "SmartAssignment")
