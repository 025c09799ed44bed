/*
 * Starts the black hole boosts' effects as coroutines, so dissolving returns at once and gems and
 * score follow while frames pass. The plain and supernova kinds hand over to a controller; the
 * binary kind chains two holes with a wait between them.
 */
#include "round/specials/black_holes/black_hole_boost_features.h"

#include "engine/core/yield_instruction.h"
#include "foundation/logging/zyn_debug.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/support/board_accessor.h"
#include "round/support/gem_group.h"

namespace {
// Runs during static initialisation; the comma expression registers each type and ends in true.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<BlackHoleBoostFeature>(), BoardTypes::Register<BinaryBlackHoleBoostFeature>(),
     BoardTypes::Register<SuperNovaBlackHoleBoostFeature>(), BoardTypes::Register<BlackHoleBoostDissolveController>(),
     BoardTypes::Register<SuperNovaBlackHoleBoostDissolveController>(), true);
}

void BlackHoleBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                          EntitySet& additionalGems) {
  // Emptied because the hole gathers its gems itself; the caller gets no extras to remove.
  additionalGems = EntitySet();
  _routines.Start(blackHoleBoostDissolveController->Execute(item, group, Calculator));
}

void BinaryBlackHoleBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& item,
                                                const std::shared_ptr<GemGroup>& group, EntitySet& additionalGems) {
  additionalGems = EntitySet();
  _routines.Start(Execute(item, group));
}

// The pointers are taken by value: the coroutine outlives the call that started it, and references
// could dangle.
engine::Coroutine BinaryBlackHoleBoostFeature::Execute(std::shared_ptr<Entity> item, std::shared_ptr<GemGroup> group) {
  co_yield blackHoleBoostDissolveController->Execute(item, group, Calculator).Share();
  co_yield std::make_shared<engine::WaitForSeconds>(SecondHoleDelay);
  auto* boosts = boostSystem;
  // Chosen after the wait, from the board as it is then. Without a boost system each valid gem
  // qualifies.
  const auto second =
      BoardAccessor::GetRandomValidGem(*grid, [boosts](const std::shared_ptr<Entity>& gem) {
        return !boosts || boosts->IsGemNotAssignedToBoost(gem);
      });
  if (!second) {
    ZynDebug::Log("Couldn't found a random gem for the second black hole event!");
    co_return;
  }
  auto single = std::make_shared<GemGroup>(std::vector<std::shared_ptr<Entity>>{second});
  co_yield blackHoleBoostDissolveController->Execute(second, single, Calculator).Share();
}

void SuperNovaBlackHoleBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& item,
                                                   const std::shared_ptr<GemGroup>& group, EntitySet& additionalGems) {
  additionalGems = EntitySet();
  _routines.Start(superNovaBlackHoleBoostDissolveController->Execute(item, group, Calculator));
}
