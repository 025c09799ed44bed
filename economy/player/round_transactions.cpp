/*
 * Carries a round's effects into the player model, from its cost at the start to rewards and
 * scores at the end, and takes over state supplied from outside. EndOfRoundTransaction depends on
 * its order: experience first, then the level derived from it, the gold for the level step, and
 * the scores. Round rewards are also reported through the tracking calls when these are present.
 * The game-state and backend updates overwrite values instead of adding to them, so a lower
 * incoming amount wins too.
 */
#include "economy/player/round_transactions.h"

#include <string>

#include "economy/experience/experience_calculator.h"
#include "economy/experience/round_calculators.h"
#include "economy/player/main_player.h"
#include "economy/resources/utc_clock.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"

void StartOfRoundTransaction::Execute(MainPlayer& player) {
  std::string list;
  for (const BoostType& boost : boosts_) list += (list.empty() ? "" : ", ") + boost.ToString();
  engine::Log::Info("Start of Round: removing one life and one boost amount from: " + list);
  // Each entry costs one unit, unless that boost is currently unlimited, in which case its stock
  // is kept.
  for (const BoostType& boost : boosts_) {
    if (boost.Base() == BoostBaseType::Lucky) continue;  // the lucky gem has no stock
    Resource& stock = player.GetBoostData(boost.Base());
    if (!stock.IsUnlimited()) stock.Subtract(1);
  }
  if (subtractLives_ && !player.LivesData().IsUnlimited()) player.LivesData().Subtract(1);
}

const char* SpecialMissionEndOfRoundTransaction::Category(GameMode mode) {
  switch (mode) {
    case GameMode::DiamondsAsGold: return "gold_diamond";
    case GameMode::GoldDrop: return "gold_drop";
    case GameMode::GemsAsCoins: return "coin_rush";
    case GameMode::CollectGoldDust: return "gold_dust";
    default: return "unknown";
  }
}

void SpecialMissionEndOfRoundTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Adding " + std::to_string(result_.SpecialMissionRewardCoins) + " coins and " +
                    std::to_string(result_.SpecialMissionRewardGold) + " gold after playing a special mission round");
  const std::string roundId = _trackingCalls ? _trackingCalls->CurrentRoundId() : std::string();
  // Zero or negative rewards are neither added nor tracked; the gold below follows the same rule.
  if (result_.SpecialMissionRewardCoins > 0) {
    player.CoinsData().Add(result_.SpecialMissionRewardCoins);
    if (_trackingCalls)
      _trackingCalls->TrackResourceIncrease(Category(result_.Mode), "eor_mission", ResourceType::Coins,
                                            result_.SpecialMissionRewardCoins, roundId);
  }
  if (result_.SpecialMissionRewardGold > 0) {
    player.GoldData().Add(result_.SpecialMissionRewardGold);
    if (_trackingCalls)
      _trackingCalls->TrackResourceIncrease(Category(result_.Mode), "eor_mission", ResourceType::Gold,
                                            result_.SpecialMissionRewardGold, roundId);
  }
}

void EndOfRoundTransaction::Track(const char* category, ResourceType resource, std::int32_t quantity) {
  if (_trackingCalls) _trackingCalls->TrackResourceIncrease(category, "eor", resource, quantity, _trackingCalls->CurrentRoundId());
}

void EndOfRoundTransaction::Execute(MainPlayer& player) {
  const IngameStatisticsModel& s = statistics_;
  engine::Log::Info("Adding " + std::to_string(s.ObtainedCoins) + " coins and " + std::to_string(s.TotalExperience()) +
                    " xp after playing a round");
  player.CoinsData().Add(s.ObtainedCoins);
  player.SetExperience(player.Experience() + s.TotalExperience());
  Track("coins", ResourceType::Coins, s.ObtainedCoins);
  player.SetRoundsPlayedThisLevel(player.RoundsPlayedThisLevel() + 1);

  // Derived from the total that already includes this round, so SetExperience has to come first.
  std::int32_t newLevel = ExperienceCalculator::GetLevelForXp(player.Experience());
  if (newLevel > player.Level()) {
    // Needs the old level, so it must run before SetLevel: a jump from 4 to 6 passes 4 and 6,
    // whereas afterwards both arguments would be 6.
    std::int32_t gold = GoldCalculator::CalculateGoldWon(player.Level(), newLevel);
    player.GoldData().Add(gold);
    player.SetLevel(newLevel);
    // Dispatched after the gold and level are stored, so listeners read the updated player. A jump
    // over several levels is announced here once, with the final level.
    player.LevelUpSignal().Dispatch(newLevel);
    Track("level_up", ResourceType::Gold, gold);
  }
  ApplyScores(player);
}

void EndOfRoundTransaction::ApplyScores(MainPlayer& player) {
  // Without a configuration there is no tournament mode to choose by, so the round's coins and
  // experience count but no score is stored.
  if (!statistics_.GameConfigurationModel) return;
  switch (statistics_.GameConfigurationModel->GetTournamentMode()) {
    case TournamentMode::TeamBattle:
      if (_teamBattleModel) {
        _teamBattleModel->LevelUpCharmsAfterEoR(statistics_);
        _teamBattleModel->SetHighscoreIfImproved(statistics_);
      }
      break;
    case TournamentMode::GlobalTournament:
      if (_globalTournamentModel) _globalTournamentModel->SetHighscoreIfImproved(statistics_.ScoreWithLevelBonus);
      break;
    // The two records are compared independently: with 500 for the week and 900 overall, a score
    // of 700 lifts the week to 700 and leaves 900. The tournament cases above do not touch these
    // fields.
    case TournamentMode::Weekly: {
      const std::int32_t score = statistics_.ScoreWithLevelBonus;
      if (player.WeekHighscore() < score) player.SetWeekHighscore(score);
      if (player.AllTimeHighscore() < score) player.SetAllTimeHighscore(score);
      break;
    }
    default:
      break;  // other modes change no score
  }
}

// An absent field keeps the player's value, while a present zero sets zero. The level is taken as
// given, not computed from the experience, and no level-up gold is calculated here.
void UpdateFromGameStateTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Updating from game state because: " + reason_);
  const GameState& s = state_;
  if (s.Experience) player.SetExperience(*s.Experience);
  if (s.Level) player.SetLevel(*s.Level);
  if (s.Lives) player.LivesData().Set(*s.Lives);
  if (s.Gold) player.GoldData().Set(*s.Gold);
  if (s.Coins) player.CoinsData().Set(*s.Coins);
  if (s.AllTimeHighscore) player.SetAllTimeHighscore(*s.AllTimeHighscore);
  if (s.WeekHighscore) player.SetWeekHighscore(*s.WeekHighscore);
  if (s.Bombs) player.GetBoostData(BoostBaseType::MysticBomb).Set(*s.Bombs);
  if (s.Time) player.GetBoostData(BoostBaseType::TimeBonus).Set(*s.Time);
  if (s.ColorSplash) player.GetBoostData(BoostBaseType::ColorSplash).Set(*s.ColorSplash);
  if (s.BlackHoles) player.GetBoostData(BoostBaseType::BlackHole).Set(*s.BlackHoles);
  if (s.SuperCubes) player.GetBoostData(BoostBaseType::SuperCube).Set(*s.SuperCubes);
}

void UpdateLivesTransaction::Execute(MainPlayer& player) { player.LivesData().Set(_amount); }

namespace {
// Only reports: a backend value below the local one is logged, and the merge still takes it over.
// Equal or higher values pass silently.
void ReportDowngrade(const char* what, std::int64_t local, std::int64_t backend) {
  if (backend >= local) return;
  ZynDebug::Log(std::string("[MainPlayer] ") + what + ": " + std::to_string(local) + " Backend: " +
                std::to_string(backend));
  ZynDebug::LogWarning("", std::string("Downgrade ") + what);
}
}  // namespace

void MergeFromBackendTransaction::Execute(MainPlayer& player) {
  auto b = MainPlayer::FromBackendJson(received_, playerData_, boostData_, unlimitedResources_);
  // The comparisons must run before the copying below; afterwards both sides would match and no
  // downgrade would show.
  ReportDowngrade("Lives", player.LivesData().Amount(), b->LivesData().Amount());
  ReportDowngrade("Gold", player.GoldData().Amount(), b->GoldData().Amount());
  ReportDowngrade("Coins", player.CoinsData().Amount(), b->CoinsData().Amount());
  ReportDowngrade("Level", player.Level(), b->Level());

  player.SetExperience(b->Experience());
  player.SetLevel(b->Level());
  // CopyFrom fills the existing objects, so references handed out by Gold(), Coins() or
  // GetResource stay valid.
  player.GoldData().CopyFrom(b->GoldData());
  player.CoinsData().CopyFrom(b->CoinsData());
  player.LivesData().CopyFrom(b->LivesData());
  player.SetUserWeeklyAwards(b->UserWeeklyAwards());
  auto nextLife = b->NewLifeTime();
  // Only a time still ahead gets 3 extra seconds: 10:00:00 seen at 09:59:00 is stored as 10:00:03.
  // A past time is passed on unchanged, and an empty one stays empty.
  if (nextLife && *nextLife > UtcClock::Now()) nextLife = nextLife->AddSeconds(3);
  player.SetDateTimeOfNewLife(nextLife);
  player.SetAllTimeHighscore(b->AllTimeHighscore());
  player.SetWeekHighscore(b->WeekHighscore());
  player.SetAverageScore(b->AverageScore());
  player.SetGamesCount(b->GamesCount());
  // Lucky is left out because it has no stock to copy. This method does not write the paying facts
  // or the wheel inventories.
  for (BoostBaseType kind : {BoostBaseType::MysticBomb, BoostBaseType::TimeBonus, BoostBaseType::ColorSplash,
                             BoostBaseType::BlackHole, BoostBaseType::SuperCube})
    player.GetBoostData(kind).CopyFrom(b->GetBoostData(kind));
}
