#pragma once
// Growing blockers (">" + hit points, Item layer): after a move that destroyed none of
// them, once the board settles, one gem beside a growing blocker (chosen at random)
// becomes a new one. Without such a gem nothing grows and the next settling tries again.
#include <array>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/views/view_factory.h"

class GrowingStaticBlocker : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;
  ViewFactory* viewFactory = nullptr;

  std::int32_t currentAmount = 0;  // growing blockers on the board
  bool madeMove = false;
  bool hitGrowingBlocker = false;  // one was destroyed since the last move
  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  std::array<IntVector2, 4> neighbours{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, 1)};

  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnMoveMade();
  void OnEntitiesSettled();
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  // A random interactable gem with a growing blocker beside it; none when there is none.
  std::shared_ptr<Entity> FindTarget();
  // Puts a new one-point growing blocker in the gem's place.
  void CreateNewGrowingBlocker(const std::shared_ptr<Entity>& gem);
  bool HasGrowingBlockerNeighbour(const std::shared_ptr<Entity>& e) const;
  // An automatic "GrowingStaticBlocker" goal grows with the blockers.
  void UpdateObjective();
  static void Configure(Entity& e);

  GAME_INJECT(Feature, pool, grid, round, events, viewFactory)
};

GAME_TYPE_NAME(GrowingStaticBlocker, "GrowingStaticBlocker")
