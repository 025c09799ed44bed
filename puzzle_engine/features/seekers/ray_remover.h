#pragma once
// One wave of explosions from its own cell, along the swap's direction or, without a swap,
// the first open direction of its list shuffled in place (the order carries over); it stops
// at the edge or before a blocking floor piece that cannot be hit. Without any direction
// it stays on the board, spent.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"

class RayRemover : public SeekerFeature {
 public:
  static constexpr float kWaveStep = 0.1f;

  Grid* grid = nullptr;
  std::vector<IntVector2> possibleDirections{IntVector2(1, 0), IntVector2(0, 1), IntVector2(-1, 0), IntVector2(0, -1)};

  RayRemover();
  // (0, 0) when no direction is open.
  IntVector2 ChooseDirection(const std::shared_ptr<Entity>& subject);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;
  void ExlodeNextField(IntVector2 cell, IntVector2 step);

 private:
  GAME_INJECT(SeekerFeature, grid)
};

GAME_TYPE_NAME(RayRemover, "RayRemover")
