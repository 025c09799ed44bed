#pragma once
// What the special boosts keep for the whole run of the game, across rounds and soft
// restarts: the lucky gem's place in its chance sequence, the super cube's colour order
// (shuffled in place at every use) and the lucky pictures once converted. One object for
// the process; only tests start it afresh.
#include <optional>
#include <vector>

#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/level/entity_color.h"

class SpecialBoostsRunState {
 public:
  static SpecialBoostsRunState& Instance();
  // A fresh state, as at process start.
  static void ResetForTests();

  int luckyBoostProbabilityIndex = 0;
  std::vector<EntityColor> affectedColors{EntityColor::Red, EntityColor::Green, EntityColor::Blue, EntityColor::Yellow,
                                          EntityColor::Purple};
  std::optional<std::vector<Matrix<EntityColor>>> luckyPictures7x8;
  std::optional<std::vector<Matrix<EntityColor>>> luckyPictures10x9;
};
