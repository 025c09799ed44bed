#pragma once
// The tap input rule: a tap on a piece hits it and every same-coloured piece connected to
// it (left, right, down, up), when there are three or more; the tap sounds cycle. Counts
// no moves. Acts only while the round plays and is not paused.
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/matching/execute_move_controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/hit_entity.h"

class Tapper : public Feature, public IDisposable {
 public:
  Grid* grid = nullptr;
  Round* round = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  ExecuteMoveController* executeMove = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  HitEntity* hitEntity = nullptr;
  Sounds* sounds = nullptr;

  std::unordered_set<std::shared_ptr<Entity>> group;  // reused
  std::int32_t tapCount = 0;

  void OnLevelInitialized() { tapCount = 0; }
  void OnProcessInput();
  // Flood fill from the cell through items of the colour not yet in the set.
  void CollectItemsOfColor(IntVector2 cell, EntityColor color, std::unordered_set<std::shared_ptr<Entity>>& set);
  void Dispose() override { group.clear(); }

  GAME_INJECT(Feature, grid, round, boardView, events, executeMove, arrivingSystem, hitEntity, sounds)
};

GAME_TYPE_NAME(Tapper, "Tapper")
