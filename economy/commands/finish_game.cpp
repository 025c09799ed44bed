/*
 * Closes a finished round on the client: completes the statistics, writes them to the player and
 * the missions, unlocks achievements, then hands over to the end-of-round call and loads the main
 * screen. A normal round computes score, experience and coins first, each step writing into the
 * shared statistics object that later steps read. A special round computes nothing of the kind and
 * books only its rewards. In both, the player's transaction comes before HandOver, because the
 * tournament calls read level and average from the player.
 */
#include "economy/commands/finish_game.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/commands/end_of_round_update_command.h"
#include "economy/experience/round_calculators.h"
#include "economy/neighbours/social_services.h"
#include "economy/player/round_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/math_utils.h"

namespace {
// Limits a 64-bit figure to the 32-bit range instead of letting it wrap.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void RequireConfiguration(const std::shared_ptr<IngameStatisticsModel>& statistics) {
  if (!statistics || !statistics->GameConfigurationModel) throw engine::ArgumentNullException("statisticsModel");
}
}  // namespace

void FinishGame::ApplyAchievementTrackingActions(const IngameStatisticsModel& statistics) {
  // The boost count must match exactly, while the score must lie above its threshold: a score
  // equal to it unlocks nothing.
  if (statistics.GetUniqueBoostsUsedCount() == BoostRoundAchievementKinds)
    commandFactory()->Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::BoostRound);
  if (statistics.ScoreWithLevelBonus > HighScoreAchievementScore)
    commandFactory()->Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::HighScore);
}

void FinishGame::HandOver(std::shared_ptr<IngameStatisticsModel> statistics, bool special) {
  // One slot is filled and the other cleared, so statistics of an earlier round of the other kind
  // do not linger. The pointer is moved away only afterwards.
  _pendingNotifications->EndOfRoundStatistics = special ? nullptr : statistics;
  _pendingNotifications->SpecialMissionEndOfRoundStatistics = special ? statistics : nullptr;
  commandFactory()->Get<EndOfRoundUpdateCommand>()->ExecuteAsync(std::move(statistics));
}

std::int32_t FinishNormalGame::ScoreWithLevelBonus(std::int32_t score, float bonus) {
  // With score 1230 and bonus 0.25 the product is 1537.5, which nearbyint makes 1538 in the
  // default mode before RoundOff gets it with 10.
  float product = (bonus + 1.0f) * static_cast<float>(score);
  float rounded = std::nearbyint(product);
  // Casting a float outside the 32-bit range is undefined, so the ends are caught first.
  // 2147483520 is the largest float below 2^31.
  std::int32_t whole = rounded >= 2147483520.0f ? std::numeric_limits<std::int32_t>::max()
                       : rounded <= -2147483648.0f ? std::numeric_limits<std::int32_t>::min()
                                                  : static_cast<std::int32_t>(rounded);
  return MathUtils::RoundOff(whole, 10);
}

void FinishNormalGame::ApplyScoreBonus(IngameStatisticsModel& statistics) {
  float bonus = BonusCalculator::CalculateBonusForLevel(_mainPlayer->Level());
  statistics.ScoreLevelBonus = bonus;
  statistics.ScoreWithLevelBonus = ScoreWithLevelBonus(statistics.Score, bonus);
}

void FinishNormalGame::ApplyXp(IngameStatisticsModel& statistics) {
  std::int32_t gems = statistics.TotalGemsRemoved();
  statistics.BaseExperience = _experienceCalculator->CalculateXp(gems);
  statistics.GainedBonusExperience = _experienceCalculator->CalculateBonusXp();
  statistics.FakeExperienceToShow = _experienceCalculator->GetFakeExperienceToShow(gems);
}

// Needs ScoreWithLevelBonus, so ApplyScoreBonus must have run. The average is the one from before
// this round's transaction.
void FinishNormalGame::ApplyCoins(IngameStatisticsModel& statistics) {
  // The gate is the bomb boost's unlock, not the coins feature.
  statistics.ObtainedCoins = _gameFeatures->IsUnlocked(GameFeature::BombBoost)
                                 ? CoinsCalculator::CalculateCoins(statistics.ScoreWithLevelBonus,
                                                                   _mainPlayer->AverageScore())
                                 : 0;
  if (_regularEvents->IsEventActive(RegularEventType::DoubleCoins))
    statistics.ObtainedCoins = Clamp32(std::int64_t{statistics.ObtainedCoins} * 2);
}

void FinishNormalGame::WriteToUser(IngameStatisticsModel& statistics) {
  EndOfRoundTransaction transaction(statistics);
  _mainPlayer->ExecuteTransaction(transaction);
}

void FinishNormalGame::WriteToMissions(IngameStatisticsModel& statistics) {
  MissionProgressTracker& tracker = _missionsManager->ProgressTracker();
  const auto& boosts = statistics.GameConfigurationModel->EnabledBoosts();
  // Counts once per round, and only with at least three enabled boosts; an absent list counts as
  // none.
  if (boosts && boosts->size() >= 3) tracker.TrackProgress(MissionType::MissionBoostUseFull, 1);
  tracker.TrackProgress(MissionType::MissionPlayScore, statistics.ScoreWithLevelBonus);
  tracker.TrackProgress(MissionType::MissionCoinsEarn, statistics.ObtainedCoins);
  tracker.TrackProgress(MissionType::MissionXpEarn, Clamp32(statistics.TotalExperience()));
}

engine::RoutinePtr FinishNormalGame::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  return [](std::shared_ptr<FinishNormalGame> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    RequireConfiguration(statistics);
    IngameStatisticsModel& s = *statistics;
    // The level the round was played at, before the end-of-round transaction.
    if (self->_mainPlayer->Level() <= FunnelTrackingMaxLevel) self->_funnelTracking->TrackEndRound(self->_mainPlayer->Level());
    self->ApplyScoreBonus(s);
    self->ApplyXp(s);
    self->ApplyCoins(s);
    // Comes after the three calculations, which fill the statistics it is built from and read the
    // player's level and average before the round is booked.
    self->WriteToUser(s);
    {
      // One save for the whole report, made by OnRoundEnded before the round end goes on.
      MissionProgressTracker::Batch batch(self->_missionsManager->ProgressTracker());
      self->WriteToMissions(s);
      self->_missionsManager->OnRoundEnded();
    }
    self->ApplyAchievementTrackingActions(s);
    self->HandOver(statistics, false);
    // No routine means there is nothing to wait for.
    if (auto load = self->_mainMenu->LoadMainScreen(true)) co_yield load;
  }(std::static_pointer_cast<FinishNormalGame>(shared_from_this()), std::move(statistics))
             .Share();
}

// Not a coroutine: the work is done during the call itself, and the returned routine is only the
// loading of the main screen.
engine::RoutinePtr FinishSpecialGame::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  RequireConfiguration(statistics);
  IngameStatisticsModel& s = *statistics;
  // Runs before the rewards are copied, so the transaction gets the figures as this step leaves
  // them.
  FinishGameAsyncCommand::AssureGameStatisticsConsistency(s);
  SpecialMissionEndOfRoundTransaction::RoundResult result;
  result.SpecialMissionRewardCoins = s.SpecialMissionRewardCoins;
  result.SpecialMissionRewardGold = s.SpecialMissionRewardGold;
  result.Mode = s.GameConfigurationModel->Mode();
  SpecialMissionEndOfRoundTransaction transaction(result);
  _mainPlayer->ExecuteTransaction(transaction);
  _missionsManager->SpecialLevelPlayed();
  ApplyAchievementTrackingActions(s);
  HandOver(statistics, true);
  return _mainMenu->LoadMainScreen(true);
}
