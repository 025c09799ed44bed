/*
 * Clears the tapped group together with its neighbours in a single removal and scores them as one
 * count. The gems are gathered first, those outside the group are reported to the caller, and
 * removal and scoring then use the same list.
 */
#include "round/specials/bomb/mystic_bomb_boost_feature.h"

#include "puzzle_engine/kernel/board_types.h"
#include "round/support/board_accessor.h"
#include "round/support/gem_group.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<MysticBombBoostFeature>(), BoardTypes::Register<MagicFiremodeSystem>(), true);
}

void MysticBombBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& /*item*/,
                                           const std::shared_ptr<GemGroup>& group, EntitySet& additionalGems) {
  // The bomb's own sound is left out while the magic fire mode is active.
  if (!(magicFiremodeSystem && magicFiremodeSystem->IsActive()) && AudioManager::Instance())
    AudioManager::Play(AudioManager::AvailableSounds::MysticBombDissolved);
  _affectedGems.Clear();
  BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, *group, true, &_affectedGems);
  // Replaces whatever the caller passed in. For a group of 4 with 6 touching gems, 6 are handed
  // back while 10 are removed and scored.
  additionalGems = EntitySet();
  for (const auto& gem : _affectedGems)
    if (!group->Contains(gem)) additionalGems.Add(gem);
  _removal.assign(_affectedGems.begin(), _affectedGems.end());
  gemGroupController->RemoveGemsFromBoard(_removal, GemDestroyEffectType::BombExplosion);
  if (Calculator) Scoring->UpdateScore(static_cast<int>(_removal.size()), *Calculator);
  _removal.clear();
}

// Null without a score system; DissolveBoost then skips the scoring.
std::shared_ptr<IScoreCalculator> MysticBombBoostFeature::CreateScoreCalculator() {
  return Scoring ? Scoring->CreateCalculator<MysticBombBoostScoreCalculator>() : nullptr;
}
