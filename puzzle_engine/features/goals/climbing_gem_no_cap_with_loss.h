#pragma once
// Climbing gems whose spawners are not capped by the objective: the first gem that climbs
// out of the board ends play and loses the level 0.6 s later.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/goals/climbing_gem_with_cap_no_loss.h"

class ClimbingGemNoCapWithLoss : public ClimbingGemWithCapNoLoss {
 public:
  static constexpr float kLossDelay = 0.6f;

  Events* events = nullptr;

  void HandleClimbingGemLeavingBoard() override;
  bool IsUsingObjectiveAsSpawnCap() override { return false; }

 private:
  GAME_INJECT(ClimbingGemWithCapNoLoss, events)
};

GAME_TYPE_NAME(ClimbingGemNoCapWithLoss, "ClimbingGemNoCapWithLoss")
