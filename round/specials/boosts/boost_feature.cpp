/*
 * Holds the steps shared by the boost kinds, kept out of the template that calls them. A kind is
 * registered at level start if the round enables it. A later tap passes the dissolve check, runs
 * the kind's effect, and then updates the spawned entry, the counters and the clock.
 */
#include "round/specials/boosts/boost_feature.h"

#include "puzzle_engine/kernel/board_types.h"
#include "round/support/gem_group.h"

namespace {
// Runs during static initialization for its side effects; the trailing true only gives the
// constant a value.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<BoostSystem>(), BoardTypes::Register<ScoreSystem>(),
     BoardTypes::Register<GemGroupController>(), BoardTypes::Register<TimeBasedObjectiveSystem>(),
     BoardTypes::Register<Grid>(), true);
}

namespace BoostRules {

void RegisterIfEnabled(Boost& boost, BoostSystem* boostSystem) {
  if (boostSystem && boostSystem->IsBoostInLevelEnabled(boost.Type()))
    boostSystem->RegisterBoost(boost.shared_from_this());
}

bool CanDissolveBoostedGemGroup(const Boost& boost, const BoostSystem* boostSystem,
                                const std::shared_ptr<GemGroup>& group) {
  return group && group->IsValid() && boostSystem && boostSystem->HasSpawnedBoost(group, boost.Type());
}

bool ProcessGemGroupInput(Boost& boost, BoostSystem* boostSystem, TimeBasedObjectiveSystem* clock,
                          const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                          EntitySet& additionalGems) {
  if (!boost.CanDissolveBoostedGemGroup(group)) {
    // A refused tap hands back an empty set, so the caller sees no leftovers from an earlier
    // attempt.
    additionalGems = EntitySet();
    return false;
  }
  // The effect runs while the spawned entry still exists; the entry is taken out only afterwards.
  boost.DissolveBoost(item, group, additionalGems);
  boostSystem->TakeSpawnedBoost(group->Id);  // removed without disabling it
  boostSystem->BoostClicked(boost.Type());
  // A group of 5 with 3 additional gems counts as 8.
  boostSystem->BoostDissolvedGems(boost.Type(), group->Size() + static_cast<int>(additionalGems.Count()));
  if (boost.AdditionTimeOnActivation() > 0) {
    // If the clock is null or of another type, the cast gives null and no time is added.
    if (auto* objective = dynamic_cast<TimeBasedObjectiveFeature*>(clock))
      objective->IncreaseTimeBonus(boost.AdditionTimeOnActivation());
  }
  return true;
}

std::shared_ptr<IScoreCalculator> CreatePlainCalculator(ScoreSystem* scoring) {
  if (!scoring) return nullptr;
  return scoring->CreateCalculator<BaseGemGroupCalculator>();
}

}  // namespace BoostRules
