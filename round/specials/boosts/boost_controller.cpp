/*
 * Turns a hit on a gem of a boosted group into group input sent through the events object.
 */
#include "round/specials/boosts/boost_controller.h"

#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoostController>(),
     true);
}

bool BoostController::TriggerBoostOfGem(const std::shared_ptr<Entity>& gem, bool& isActionBlocker) {
  isActionBlocker = false;
  if (!gem) return false;
  std::shared_ptr<GemGroup> group;
  std::shared_ptr<Boost> boost;
  if (!boostSystem->GetAssignedBoostOfGem(gem, group, boost)) return false;
  EntitySet additional;
  events->ProcessGemGroupInput(gem, group, additional);
  // The local shared pointer keeps the boost usable here even if the input has removed its spawned
  // entry.
  isActionBlocker = boost->IsActionBlocker();
  return true;
}
