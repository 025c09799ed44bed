/*
 * Stops play at once when a climbing gem leaves the board and sends LevelLost after kLossDelay,
 * through a captured dispatcher pointer instead of this.
 */
#include "puzzle_engine/features/goals/climbing_gem_no_cap_with_loss.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ClimbingGemNoCapWithLoss>(), true);
}  // namespace

void ClimbingGemNoCapWithLoss::HandleClimbingGemLeavingBoard() {
  round->playing = false;
  Events* dispatcher = events;
  delayedActionSystem->After(kLossDelay, [dispatcher] { dispatcher->LevelLost(); });
}
