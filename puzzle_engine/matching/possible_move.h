#pragma once
// A swap that makes a match: the piece that moves, its partner (none for a piece
// triggered by a double tap) and the matches at the two cells after the swap.
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/matching/match.h"

class PossibleMove {
 public:
  std::shared_ptr<Entity> origin;
  std::shared_ptr<Entity> target;
  float score = 0;
  std::shared_ptr<Match> match0;
  std::shared_ptr<Match> match1;
};
