#pragma once
// An auto-play agent for a swap game: whenever the board settles while the level is
// undecided, it plays the possible swap that scores best against the level's open
// objectives (the first on a tie).
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/execute_move_controller.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/matching/possible_move.h"

class SimpleAgent : public Feature {
 public:
  static constexpr float kObjectiveScore = 100;  // a piece an open objective counts
  static constexpr float kBlockingScore = 10;    // a blocking piece

  Grid* grid = nullptr;
  FindMatches* findMatches = nullptr;
  ExecuteMoveController* executeMove = nullptr;
  Round* round = nullptr;

  void OnEntitiesSettled();
  // Adds each move's scores for its two matches.
  void ScoreMoves(std::vector<PossibleMove>& moves);
  // Each matched piece's cell after the swap, all its layers, and the lowest entity of
  // each neighbouring cell that neighbours' matches hit.
  void ScoreMatch(PossibleMove& move, const Match& match);
  void ScoreEntity(PossibleMove& move, const std::shared_ptr<Entity>& entity);

  GAME_INJECT(Feature, grid, findMatches, executeMove, round)
};

GAME_TYPE_NAME(SimpleAgent, "SimpleAgent")
