/*
 * Dissolves a time bonus group in one of two ways. With fire mode active, the gems around the
 * group are removed and scored along with it and handed back through additionalGems; otherwise
 * only the group goes and the set comes back empty. Either way the trigger effect comes first,
 * unless it has been switched off.
 */
#include "round/specials/time_bonus/time_bonus_boost_feature.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/support/board_accessor.h"
#include "round/support/gem_group.h"
#include "shell/audio/audio_manager.h"

namespace {
// The comma expression runs the three registrations while this constant is initialised; its last
// operand gives the bool its value.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<TimeBonusTriggerBoostController>(), BoardTypes::Register<TimeBonusBoostFeature>(), BoardTypes::Register<MagicFiremodeSystem>(), true);
}

void TimeBonusTriggerBoostController::Run(const std::shared_ptr<Entity>& entity) {
  if (!boardView) return;
  const auto collection = BlueprintCollection::Instance();
  if (!collection || !collection->HasKey(TriggerEffectBlueprint)) return;  // a board without views
  auto effect = BlueprintLoader::Create<engine::GameObject>(TriggerEffectBlueprint, &boardView->gameObject(),
                                                            engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
  if (effect && entity && entity->view) effect->transform().SetPosition(entity->view->transform().position());
}

void TimeBonusBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                          EntitySet& additionalGems) {
  if (!_triggerEffectOff && timeBonusTriggerBoostController) timeBonusTriggerBoostController->Run(item);
  if (magicFiremodeSystem && magicFiremodeSystem->IsActive()) {
    additionalGems = BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, *group, false);
    // Neighbours and group are joined for one removal and one score: 4 neighbours and a group of 3
    // count as 7. additionalGems keeps the neighbours alone.
    _removal.assign(additionalGems.begin(), additionalGems.end());
    _removal.insert(_removal.end(), group->Items.begin(), group->Items.end());
    gemGroupController->RemoveGemsFromBoard(_removal, GemDestroyEffectType::FireModeExplosion);
    if (Calculator) Scoring->UpdateScore(static_cast<int>(_removal.size()), *Calculator);
    // Emptied so that the member does not keep the removed entities alive until the next use.
    _removal.clear();
    return;
  }
  // The click is left out when fire mode is available but not active.
  if (!(magicFiremodeSystem && magicFiremodeSystem->IsAvailable()) && AudioManager::Instance())
    AudioManager::PlayOneShot(AudioManager::AvailableSounds::GemClick);
  additionalGems = EntitySet();
  gemGroupController->RemoveGemGroupFromBoard(*group, GemDestroyEffectType::Default);
  if (Calculator) Scoring->UpdateScore(group->Size(), *Calculator);
}
