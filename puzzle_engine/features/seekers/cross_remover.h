#pragma once
// Four waves of explosions from its cell, one cell further every 0.1 s, to the board's
// edges through every piece; its own cell is exploded by each wave.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"

class CrossRemover : public SeekerFeature {
 public:
  static constexpr float kWaveStep = 0.1f;

  Grid* grid = nullptr;
  std::vector<IntVector2> possibleDirections{IntVector2(1, 0), IntVector2(0, 1), IntVector2(-1, 0), IntVector2(0, -1)};

  CrossRemover();

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;
  void ExlodeNextField(IntVector2 cell, IntVector2 step);

 private:
  GAME_INJECT(SeekerFeature, grid)
};

GAME_TYPE_NAME(CrossRemover, "CrossRemover")
