/*
 * Builds the request bodies that report a finished round, folds those calls into a MergeCall when
 * they are merged offline, and reads the team battle's answer. The round's numbers are copied once
 * into EndOfRoundStatistics; the EndOfRoundCallBase constructor derives the body fields from that
 * copy and keeps it for Merge. Each tournament call's Merge runs the base one first for the coins,
 * then adds its own score to the same MergeCall.
 */
#include "economy/backend/end_of_round_calls.h"

#include <algorithm>

#include "economy/backend/merge_call.h"
#include "economy/backend/wire_enum_converter.h"

namespace {

}  // namespace

EndOfRoundStatistics::EndOfRoundStatistics(const IngameStatisticsModel& m)
    : TotalExperience(m.TotalExperience()),
      ScoreWithLevelBonus(m.ScoreWithLevelBonus),
      TotalGemsRemoved(m.TotalGemsRemoved()),
      ObtainedCoins(m.ObtainedCoins),
      BombsDissolved(m.BombsDissolved),
      TimeDissolved(m.TimeDissolved),
      ColorsDissolved(m.ColorsDissolved),
      BlackHolesDissolved(m.BlackHolesDissolved),
      SuperCubesDissolved(m.SuperCubesDissolved),
      PlasmaDiamondsDissolved(m.PlasmaDiamondsDissolved),
      MagicDiamondsDissolved(m.MagicDiamondsDissolved) {}

// Each comparison gives 0 or 1, so kinds are counted and not pieces: three bombs and one black
// hole give 2. The result runs from 0 to 5; plasma and magic diamonds are left out.
std::int32_t EndOfRoundStatistics::GetUniqueBoostsUsedCount() const {
  return (BombsDissolved > 0) + (TimeDissolved > 0) + (ColorsDissolved > 0) + (BlackHolesDissolved > 0) +
         (SuperCubesDissolved > 0);
}

EndOfRoundCallBase::EndOfRoundCallBase(const EndOfRoundStatistics& s, std::int32_t level, std::int32_t averageScore)
    : _xp(s.TotalExperience),
      _level(level),
      _score(s.ScoreWithLevelBonus),
      _gemsRemoved(s.TotalGemsRemoved),
      _averageScore(averageScore),
      _bombBoostUsed(s.BombsDissolved > 0),
      _timeBoostUsed(s.TimeDissolved > 0),
      _colorBoostUsed(s.ColorsDissolved > 0),
      _blackHolesUsed(s.BlackHolesDissolved > 0),
      _superCubesUsed(s.SuperCubesDissolved > 0),
      _plasmaBurstsUsed(s.PlasmaDiamondsDissolved),
      _fireballsUsed(s.MagicDiamondsDissolved),
      _statistics(s) {}

void EndOfRoundCallBase::Describe(JsonFields<EndOfRoundCallBase>& f) {
  f.Base<BackendCall>()
      .Field("xp", &EndOfRoundCallBase::_xp)
      .Field("level", &EndOfRoundCallBase::_level)
      .Field("score", &EndOfRoundCallBase::_score)
      .Field("gems_removed", &EndOfRoundCallBase::_gemsRemoved)
      .Field("average_score", &EndOfRoundCallBase::_averageScore)
      .Field("bomb_boost_used", &EndOfRoundCallBase::_bombBoostUsed)
      .Field("time_boost_used", &EndOfRoundCallBase::_timeBoostUsed)
      .Field("color_boost_used", &EndOfRoundCallBase::_colorBoostUsed)
      .Field("black_holes_used", &EndOfRoundCallBase::_blackHolesUsed)
      .Field("super_cubes_used", &EndOfRoundCallBase::_superCubesUsed)
      .Field("plasma_bursts_used", &EndOfRoundCallBase::_plasmaBurstsUsed)
      .Field("fireballs_used", &EndOfRoundCallBase::_fireballsUsed);
}

void EndOfRoundCallBase::Merge(MergeCall& merge) const {
  // The guard is needed because reading an empty optional is undefined behaviour. Only the coins
  // depend on the statistics; the derived Merge methods work from body fields.
  if (_statistics) MergeCall::Add(merge.CoinsDelta, _statistics->ObtainedCoins);
}

// Adds the bools as 0 or 1, reading the body's flags and not _statistics, so the count also works
// for a call without statistics.
std::int32_t EndOfRoundCallBase::UniqueBoostsUsed() const {
  return _bombBoostUsed + _timeBoostUsed + _colorBoostUsed + _blackHolesUsed + _superCubesUsed;
}

void WeeklyTournamentEndOfRoundResponse::Describe(JsonFields<WeeklyTournamentEndOfRoundResponse>& f) {
  f.Field("level", &WeeklyTournamentEndOfRoundResponse::Level)
      .Field("xp", &WeeklyTournamentEndOfRoundResponse::Xp)
      .Field("week_highscore", &WeeklyTournamentEndOfRoundResponse::WeekHighscore)
      .Field("calendar_week", &WeeklyTournamentEndOfRoundResponse::CalendarWeek)
      .Field("all_time_highscore", &WeeklyTournamentEndOfRoundResponse::AllTimeHighscore);
}

void WeeklyTournamentEndOfRoundCall::Merge(MergeCall& merge) const {
  EndOfRoundCallBase::Merge(merge);
  // A best score must not be summed: with 500 already in the merge, a round of 300 leaves 500 and
  // one of 700 raises it to 700.
  merge.WeeklyScore = std::max(merge.WeeklyScore, _score);
}

void GlobalTournamentEndOfRoundResponse::Describe(JsonFields<GlobalTournamentEndOfRoundResponse>& f) {
  f.Field("xp", &GlobalTournamentEndOfRoundResponse::Xp).Field("score", &GlobalTournamentEndOfRoundResponse::Score);
}

void GlobalTournamentEndOfRoundCall::Merge(MergeCall& merge) const {
  EndOfRoundCallBase::Merge(merge);
  merge.GtScore = std::max(merge.GtScore, _score);
}

void TeamBattleResponse::User::Describe(JsonFields<User>& f) {
  f.Field("user_id", &User::UserId)
      .Field("score", &User::Score)
      .Field("round_count", &User::RoundCharmCount)
      .Field("boost_count", &User::BoostCharmCount)
      .Field("daily_count", &User::DailyCharmCount);
}

void TeamBattleResponse::Describe(JsonFields<TeamBattleResponse>& f) {
  f.Field("battle_id", &TeamBattleResponse::BattleId).Field("remaining_time", &TeamBattleResponse::RemainingTime);
  WireKeyedMapField(f, "users", &TeamBattleResponse::TeamPlayers);
}

void TeamBattleEndOfRoundCall::Describe(JsonFields<TeamBattleEndOfRoundCall>& f) {
  f.Base<EndOfRoundCallBase>()
      .Field("battle_id", &TeamBattleEndOfRoundCall::_battleId, LeftOutWhenNone())
      .Field("total_score", &TeamBattleEndOfRoundCall::_totalScore);
}

void TeamBattleEndOfRoundCall::Merge(MergeCall& merge) const {
  EndOfRoundCallBase::Merge(merge);
  // Comes after the base merge, so a round without a battle still brings its coins.
  if (!_battleId || _battleId->empty()) return;
  merge.TbBattleId = _battleId;
  MergeCall::Add(merge.TbRoundsPlayedDelta, 1);
  merge.TbScore = std::max(merge.TbScore, _totalScore);
  // Summed per round: two rounds with 2 and 3 kinds used give 5, even when the kinds are the same.
  MergeCall::Add(merge.TbBoostsUsed, UniqueBoostsUsed());
}

TeamBattleResponse TeamBattleEndOfRoundCall::ParseResponse() const {
  auto response = ParseWhole<TeamBattleResponse>();
  // Uses the stored receive time and not the current clock, so parsing the same answer again gives
  // the same end. The default RemainingTime of -1 puts the end one second before the receipt.
  response.EndOfTournamentDateTime =
      EndTimeFromAnswer(Response().TimestampReceivedSecondsSince1970, response.RemainingTime);
  return response;
}

engine::DateTime EndTimeFromAnswer(std::int64_t receivedUnixSeconds, std::int64_t remainingSeconds) {
  // Limiting the remaining time to plus or minus the whole span loses nothing, since a larger
  // shift would leave the range from any start. Received 253'402'300'000 with 3'600 left sums to
  // 253'402'303'600, which the last clamp cuts to 253'402'300'799.
  constexpr std::int64_t First = -62'135'596'800, Last = 253'402'300'799;
  // Both are within ±2^62 here, so the sum cannot overflow before it is clamped.
  std::int64_t end = std::clamp(receivedUnixSeconds, First, Last) + std::clamp(remainingSeconds, First - Last, Last - First);
  return engine::DateTime::FromUnixSeconds(std::clamp(end, First, Last));
}
