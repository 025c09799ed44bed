#pragma once
// An auto-play agent for a swap game: whenever the board settles while the level is
// undecided, it plays one of the possible swaps, drawn from the board's shared generator
// (so recordings replay it).
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/execute_move_controller.h"
#include "puzzle_engine/matching/find_matches.h"

class RandomAgent : public Feature {
 public:
  Grid* grid = nullptr;
  FindMatches* findMatches = nullptr;
  ExecuteMoveController* executeMove = nullptr;
  Round* round = nullptr;  // the agent plays only while the level is undecided

  void OnEntitiesSettled();

  GAME_INJECT(Feature, grid, findMatches, executeMove, round)
};

GAME_TYPE_NAME(RandomAgent, "RandomAgent")
