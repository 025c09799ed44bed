/*
 * Turns a level number into the texts and visible strips of the screen, then carries out its one
 * button. Configure works out the bonuses, remembers the gold and decides whether a press also
 * starts a round; OnButtonPressed relies on both results. The order there is gold flight,
 * dismissal, then the round's routine, which itself waits for the screen to go.
 */
#include "meta/progress_screens/level_up_root.h"

#include <cmath>
#include <string>

#include "economy/experience/round_calculators.h"
#include "meta/progress_screens/play_funnel_round.h"
#include "shell/localization/localization_service.h"

void LevelUpRoot::Configure(std::int32_t newLevel, std::optional<GameFeature> unlockedFeature, bool mainMenuUnlocked) {
  _showPlayButton = !mainMenuUnlocked && !unlockedFeature;
  if (LevelNumberText) LevelNumberText->text = std::to_string(newLevel);
  if (UserImageCache) {
    std::optional<std::string> id;
    if (_backend) id = "fb_" + _backend->GetUserId();
    UserImageCache->Configure(_imageCacheService, id);
  }

  // Rounds to the nearest percent because a plain cast truncates: a fraction of 0.29 is stored
  // just below that value, so it would show as 28 instead of 29.
  const int bonus = static_cast<int>(std::nearbyint(double{BonusCalculator::CalculateBonusForLevel(newLevel)} * 100.0));
  if (XpBonusText) XpBonusText->text = "+ " + std::to_string(bonus) + "%";
  if (XpBonusContainer) XpBonusContainer->SetActive(bonus > 0);

  const std::int32_t gold = GoldCalculator::CalculateGoldForLevel(newLevel);
  if (GoldBonusContainer) GoldBonusContainer->SetActive(false);
  std::string caption;
  if (gold > 0) {
    GoldBonus = gold;
    if (GoldBonusText) GoldBonusText->text = "+" + std::to_string(gold);
    if (GoldBonusContainer) GoldBonusContainer->SetActive(true);
    // Gold decides the caption first: with _showPlayButton also set, the button says "collect" and
    // still starts the round.
    caption = L::Format("collect");
  } else {
    caption = L::Format(_showPlayButton ? "button_play" : "button_ok");
  }
  if (ButtonText) ButtonText->text = caption;
  if (_button && !_listening) {
    _listening = true;
    _button->onClick.AddPersistentListener([self = engine::Ref<LevelUpRoot>(this)] {
      if (self) self->OnButtonPressed();
    });
  }
}

void LevelUpRoot::OnButtonPressed() {
  // Without this check a second press would start the gold flight and the round again.
  if (Dismissed()) return;
  if (_canvasGroup) _canvasGroup->interactable = false;
  if (GoldBonus) StartCoroutine(PlayGoldBonusAnimation(*GoldBonus));
  Dismiss();
  if (_showPlayButton && _coroutineRunner) _coroutineRunner->StartRoutine(PlayGameWithDelay());
}

engine::RoutinePtr LevelUpRoot::PlayGoldBonusAnimation(std::int32_t gold) {
  if (!_effectManager || !GoldBonusContainer) return nullptr;
  // One icon per gold; the flight also brings the HUD's counter to the player's gold.
  return _effectManager->AnimateResourceToHudFrom(
      ResourceType::Gold, engine::Ref<engine::RectTransform>(&engine::RectOf(*GoldBonusContainer)), gold);
}

engine::RoutinePtr LevelUpRoot::PlayGameWithDelay() {
  return PlayFunnelRoundOnceGone<LevelUpRoot>(_commandFactory, _gameFeatures).Share();
}
