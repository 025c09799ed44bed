#pragma once
// Jumps along the direction it was swapped in, to the last cell before the board's edge or
// a blocking piece, and explodes that cell and its four neighbours. Set off without a swap
// in progress (or with no step) it explodes at its own cell, so the jump always ends.
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"
#include "puzzle_engine/presentation/board_view.h"

class JumpingCracker : public SeekerFeature {
 public:
  Grid* grid = nullptr;
  BoardView* boardView = nullptr;
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingObjectiveRemoverBlueprint;
  std::array<IntVector2, 4> pattern{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, 1)};

  JumpingCracker();
  IntVector2 FindTarget(const std::shared_ptr<Entity>& subject) const;
  void CreateExplosionAtTarget(IntVector2 target);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, grid, boardView)
};

GAME_TYPE_NAME(JumpingCracker, "JumpingCracker")
