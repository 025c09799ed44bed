/*
 * Turns what a finished round left behind into the screens of the main menu. Each method hands
 * back a routine for the caller to run, or null when a needed part is missing or nothing is due.
 * The two statistics screens run inside coroutines that share ownership of the hand-over record
 * and empty its slot after the screen's routine has ended. The mission's reward is derived from
 * its game mode, and the level-up and feature screens are passed on to shared functions.
 */
#include "meta/post_round/meta_post_round_screens.h"

#include "engine/core/coroutine.h"
#include "meta/progress_screens/progress_screens.h"
#include "meta/score_result/show_score_result_async_command.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/splash/splash_screen.h"

namespace {

// The record is held by shared pointer, so it survives while the routine is suspended. The factory
// is a plain pointer and must outlive the routine.
engine::Coroutine ScoreResultThenClear(CommandFactory* factory, std::shared_ptr<TemporalNotificationData> data) {
  engine::RoutinePtr show = factory->Get<ShowScoreResultAsyncCommand>()->Run(data->EndOfRoundStatistics);
  co_yield show;
  data->EndOfRoundStatistics = nullptr;
}

engine::Coroutine RewardThenClear(CommandFactory* factory, std::shared_ptr<TemporalNotificationData> data,
                                  std::optional<MetaPostRoundScreens::SpecialMissionReward> reward) {
  // Without a reward the routine never yields and goes straight to clearing the slot, so a mission
  // that pays nothing is not offered again at the next load.
  if (reward) {
    const std::string subheader = L::Format(reward->subheaderKey, {L::FormatNumber(reward->amount)});
    engine::RoutinePtr popup = factory->Get<ShowRewardPopupAsyncCommand>()->Run(
        L::Format("income_earned"), subheader, RewardList{{reward->type, reward->amount}});
    co_yield popup;
  }
  data->SpecialMissionEndOfRoundStatistics = nullptr;
}

}  // namespace

std::optional<MetaPostRoundScreens::SpecialMissionReward> MetaPostRoundScreens::RewardOf(
    const IngameStatisticsModel& statistics) {
  if (!statistics.GameConfigurationModel) return std::nullopt;
  SpecialMissionReward reward;
  switch (statistics.GameConfigurationModel->Mode()) {
    case GameMode::DiamondsAsGold:
    case GameMode::GoldDrop:
    case GameMode::CollectGoldDust:
      // The mode alone picks the currency: DiamondsAsGold with 2 gold and 9 coins gives 2 gold,
      // and the coins are ignored.
      reward = {"income_gold", statistics.SpecialMissionRewardGold, RewardType::Gold};
      break;
    case GameMode::GemsAsCoins:
      reward = {"income_coins", statistics.SpecialMissionRewardCoins, RewardType::Coins};
      break;
    default:
      // No reward popup for the other modes: the mission ends without one.
      return std::nullopt;
  }
  // 5 gold reads income_gold_pl, while 1 keeps income_gold. An amount of 0 also keeps the singular
  // key and still yields a reward.
  if (reward.amount > 1) reward.subheaderKey += "_pl";
  return reward;
}

engine::RoutinePtr MetaPostRoundScreens::EndOfRound() {
  if (!_commandFactory || !_temporalData || !_temporalData->EndOfRoundStatistics) return nullptr;
  return ScoreResultThenClear(_commandFactory, _temporalData).Share();
}

engine::RoutinePtr MetaPostRoundScreens::SpecialMissionEndOfRound() {
  if (!_commandFactory || !_temporalData || !_temporalData->SpecialMissionEndOfRoundStatistics) return nullptr;
  // The reward is worked out here, while the slot is known to be filled, so the routine need not
  // read the statistics later.
  return RewardThenClear(_commandFactory, _temporalData, RewardOf(*_temporalData->SpecialMissionEndOfRoundStatistics))
      .Share();
}

engine::RoutinePtr MetaPostRoundScreens::TeamBattleCharmUpgrade() {
  if (!_charmUpgrades || !_charmUpgrades->ShouldAnimate()) return nullptr;
  // The splash goes before the animations start, and stays untouched when none is due.
  SplashScreen::Dismiss();
  return _charmUpgrades->TriggerAnimations();
}

engine::RoutinePtr MetaPostRoundScreens::LevelUp(int newLevel) {
  return ShowLevelUpScreen(_commandFactory, _gameFeatures, newLevel);
}

engine::RoutinePtr MetaPostRoundScreens::FeatureUnlocked(GameFeature feature) {
  return ShowFeatureUnlockedScreen(_commandFactory, _gameFeatures, feature);
}
