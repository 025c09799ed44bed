/*
 * Decides whether a tapped group is taken, then removes and scores it. OnProcessGemGroupInput
 * turns down groups that are too small and hands the rest to the static TakeGroup, which gets all
 * it needs as arguments. The calculator is made in OnPostInit, so that must run before the first
 * tap.
 */
#include "round/gems/gem_group_handler_feature.h"

#include "puzzle_engine/kernel/injector.h"
#include "round/support/board_accessor.h"
#include "shell/audio/audio_manager.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GemGroupHandlerFeature>(), true);

// Over whatever already plays; a board without the game's sounds (headless) stays silent.
void PlayGemClickOneShot() {
  if (AudioManager::Instance()) AudioManager::PlayOneShot(AudioManager::AvailableSounds::GemClick);
}
}  // namespace

void GemGroupHandlerFeature::OnPostInit() { _calculator = scoreSystem->CreateCalculator<BaseGemGroupCalculator>(); }

bool GemGroupHandlerFeature::OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/,
                                                    const std::shared_ptr<GemGroup>& group,
                                                    EntitySet& additionalGems) {
  // A refused group also empties additionalGems, so no entities from earlier handling stay in it.
  if (!group || group->Size() < GemGroup::ValidMinNumGems) {
    additionalGems = EntitySet();
    return false;
  }
  // Fire mode is passed as a pointer because it may be null; the others are dereferenced here and
  // must be set.
  TakeGroup(*group, additionalGems, *grid, *gemGroupController, *scoreSystem, magicFiremodeSystem, *_calculator,
            &PlayGemClickOneShot);
  return true;
}

void GemGroupHandlerFeature::TakeGroup(const GemGroup& group, EntitySet& additionalGems, const Grid& grid,
                                       GemGroupController& controller, ScoreSystem& scoreSystem,
                                       const MagicFiremodeSystem* fire, IScoreCalculator& calculator,
                                       void (*playClick)()) {
  if (fire && fire->IsActive()) {
    EntitySet extra = BoardAccessor::GetNeighbourGemsOfGemGroup(grid, group, false);
    // Copied out before extra is moved into additionalGems below. The ring comes first and the
    // group after it, which is also the order of the hits.
    std::vector<std::shared_ptr<Entity>> gems = extra.items();
    gems.insert(gems.end(), group.Items.begin(), group.Items.end());
    additionalGems = std::move(extra);
    controller.RemoveGemsFromBoard(gems, GemDestroyEffectType::FireModeExplosion);
    // The ring scores too: a group of 4 with 7 gems around it counts as 11.
    scoreSystem.UpdateScore(static_cast<int>(gems.size()), calculator);
    return;
  }
  // With fire mode in the round its own system plays the clicks.
  if (!fire || !fire->IsAvailable()) playClick();
  additionalGems = EntitySet();
  controller.RemoveGemGroupFromBoard(group, GemDestroyEffectType::Default);
  scoreSystem.UpdateScore(group.Size(), calculator);
}
