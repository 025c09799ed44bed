/*
 * Builds and sends the tracking parameters for tournament rounds and tournament ends. Both
 * builders first run the mode's Setup, which loads its players and stores them as sorted rows,
 * then add the common part, the mode's own part and the final part, in that order. The score
 * differences, and the weekly current score, are read from those rows, so they mean nothing before
 * Setup. The rows hold raw pointers into each command's players_, which must stay unchanged while
 * the rows are in use. Building the end-of-tournament set also resets the shared counters.
 */
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

#include <algorithm>
#include <cstdio>

#include "engine/runtime/rounding.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::RoundOutcome;
using Zintu::Services::Tracking::Tracking;
using Zintu::Services::Tracking::TrackingValue;

namespace {

// Writes five keys whatever the map holds: a boost type without an entry counts as 0. The suffix
// keeps the round and tournament figures apart, as in "tn_bomb_spent_pit" and
// "tn_bomb_spent_final".
void SetBoosts(ParameterMap& data, const std::map<BoostBaseType, std::int32_t>& boosts, const char* suffix) {
  auto count = [&](BoostBaseType type) {
    auto found = boosts.find(type);
    return found == boosts.end() ? 0 : found->second;
  };
  // One operand of each + below must be a std::string, since two character pointers cannot be
  // added.
  const std::string end = suffix;
  data.Set("tn_bomb_spent" + end, count(BoostBaseType::MysticBomb));
  data.Set("tn_time_spent" + end, count(BoostBaseType::TimeBonus));
  data.Set("tn_color_spent" + end, count(BoostBaseType::ColorSplash));
  data.Set("tn_hole_spent" + end, count(BoostBaseType::BlackHole));
  data.Set("tn_sort_spent" + end, count(BoostBaseType::SuperCube));
}

// Sends the number as text, unlike ScoreValue, which keeps a present score numeric.
TrackingValue TextOrNull(const std::optional<std::int64_t>& value) {
  return value ? TrackingValue(std::to_string(*value)) : TrackingValue(std::string(SendTournamentTrackingCalls::Null));
}

}  // namespace

std::string SendTournamentTrackingCalls::DateTimeText(const engine::DateTime& value) {
  if (value == engine::DateTime::MinValue()) return Null;
  // The usual result, such as "2026-01-04T12:30:00Z", takes 20 characters and a terminator.
  // Fractions of a second are dropped, not rounded, so 7.5 seconds prints as 07.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", value.Year(), value.Month(), value.Day(),
                value.Hour(), value.Minute(), value.Second());
  return text;
}

void SendTournamentTrackingCalls::SetSortedPlayers(std::vector<Standing> players) {
  // Stability decides who counts as the neighbour on a tie: with a at 50 listed before the player
  // at 50, the player stays second, so the difference up is 0 and there is none down.
  std::stable_sort(players.begin(), players.end(),
                   [](const Standing& a, const Standing& b) { return a.score > b.score; });
  _sortedPlayers = std::move(players);
}

// Scans from the top and returns the first match. The result is also empty when no Facebook
// manager is set, because identity is decided through it.
std::optional<std::size_t> SendTournamentTrackingCalls::MainPlayerIndex() const {
  for (std::size_t i = 0; i < _sortedPlayers.size(); ++i)
    if (_sortedPlayers[i].player && _facebookManager && _sortedPlayers[i].player->IsMainPlayer(*_facebookManager)) return i;
  return std::nullopt;
}

// With rows 90, 50, 20 and the player at 50, the result is 90 - 50 = 40. The leader has nobody
// above, and the check for index 0 also keeps the unsigned index - 1 from wrapping.
std::optional<std::int64_t> SendTournamentTrackingCalls::GetScoreDiffUp() const {
  auto index = MainPlayerIndex();
  if (!index || *index == 0) return std::nullopt;
  return _sortedPlayers[*index - 1].score - _sortedPlayers[*index].score;
}

// With rows 90, 50, 20 and the player at 50, the result is 50 - 20 = 30. Comparing index + 1 with
// the size finds the last row without subtracting from an unsigned size.
std::optional<std::int64_t> SendTournamentTrackingCalls::GetScoreDiffDown() const {
  auto index = MainPlayerIndex();
  if (!index || *index + 1 >= _sortedPlayers.size()) return std::nullopt;
  return _sortedPlayers[*index].score - _sortedPlayers[*index + 1].score;
}

TrackingValue SendTournamentTrackingCalls::ScoreValue(const std::optional<std::int64_t>& score) const {
  return score ? TrackingValue(*score) : TrackingValue(std::string(Null));
}

// These four keys come first in both parameter sets, and the virtual getters supply the mode's
// values.
void SendTournamentTrackingCalls::FillCommon(ParameterMap& data) const {
  data.Set("tournament_type", GetTournamentType());
  data.Set("tournament_name", GetTournamentName());
  data.Set("tournament_id", GetTournamentId());
  data.Set("tn_category", GetTournamentCategory());
}

// Expects Setup to have run and the tracking service to be injected. The model may be null: the
// end date is then left out, the remaining time is -1 and the rank is 0.
void SendTournamentTrackingCalls::FillEndOfRound(ParameterMap& data, const IngameStatisticsModel& statistics) const {
  const TournamentModel* model = GetModel();
  // The round's own configuration decides whose counters are read; the command's mode serves only
  // when the round has none.
  const TournamentMode mode =
      statistics.GameConfigurationModel ? statistics.GameConfigurationModel->GetTournamentMode() : GetMode();
  // Without an end date the key is absent, whereas a minimum date still writes the key with
  // "NULL".
  if (model)
    if (auto end = model->GetEndOfTournamentDate()) data.Set("tn_end_date", DateTimeText(*end));
  auto remaining = model ? model->GetRemainingTime() : std::nullopt;
  // Halves go to the even second, so 2.5 becomes 2 and 3.5 becomes 4. The -1 marks an unknown time
  // and stays distinct from 0, which a passed end gives.
  data.Set("tn_remaining_time",
           remaining ? engine::RoundHalfEvenToInt64(remaining->TotalSeconds()) : std::int64_t{-1});
  data.Set("tn_rank_pit", static_cast<std::int32_t>(model ? model->GetMainPlayerRank() : 0));
  data.Set("tn_net_rank", Null);
  data.Set("tn_max_score_pit", ScoreValue(GetCurrentScore()));
  data.Set("tn_score_diff_up_pit", TextOrNull(GetScoreDiffUp()));
  data.Set("tn_score_diff_down_pit", TextOrNull(GetScoreDiffDown()));
  data.Set("tn_gold_spent_pit", _tournamentTracking->GetSpentCurrencyRound(ResourceType::Gold, mode));
  data.Set("tn_coins_spent_pit", _tournamentTracking->GetSpentCurrencyRound(ResourceType::Coins, mode));
  SetBoosts(data, _tournamentTracking->GetSpentBoostsTournament(mode), "_pit");
  data.Set("lucky_game", statistics.GameConfigurationModel && statistics.GameConfigurationModel->IsLuckyGame());
  data.Set("xp", statistics.TotalExperience());
  data.Set("net_coins", statistics.ObtainedCoins);
  data.Set("blackhole", statistics.BlackHolesDissolved);
  data.Set("color", statistics.ColorsDissolved);
  data.Set("time", statistics.TimeDissolved);
  data.Set("sort", statistics.SuperCubesDissolved);
  data.Set("bomb", statistics.BombsDissolved);
  data.Set("crshdGems", statistics.TotalGemsRemoved());
  data.Set("diamond", statistics.GetDissolvedDiamonds());
  data.Set("firemode", statistics.FireModeActivations);
  data.Set("lucky_gem", statistics.LuckyGemsDissolved);
}

void SendTournamentTrackingCalls::FillEndOfTournament(ParameterMap& data, TournamentMode mode) const {
  const TournamentModel* model = GetModel();
  data.Set("tn_max_score_final", ScoreValue(GetCurrentScore()));
  data.Set("tn_rank_final", static_cast<std::int32_t>(model ? model->GetMainPlayerRank() : 0));
  data.Set("tn_score_diff_up_final", TextOrNull(GetScoreDiffUp()));
  data.Set("tn_score_diff_down_final", TextOrNull(GetScoreDiffDown()));
  data.Set("tn_total_nb_rounds_played", _tournamentTracking->GetRoundsPlayed(GetMode()));
  data.Set("tn_gold_spent_final", _tournamentTracking->GetSpentCurrencyTournament(ResourceType::Gold, mode));
  data.Set("tn_coins_spent_final", _tournamentTracking->GetSpentCurrencyTournament(ResourceType::Coins, mode));
  SetBoosts(data, _tournamentTracking->GetSpentBoostsTournament(mode), "_final");
  // Must stay last, since the sums above are read from these counters. The method is const, yet it
  // changes the shared tracking service through its pointer.
  _tournamentTracking->ResetAll();
}

ParameterMap SendTournamentTrackingCalls::BuildEoR(const IngameStatisticsModel& statistics) {
  Setup();
  ParameterMap data;
  // A weekly round fills 30 entries and a team battle with a team 31, so 32 avoids growing the map
  // while it is filled.
  data.reserve(32);
  FillCommon(data);
  FillSpecific(data);
  FillEndOfRound(data, statistics);
  return data;
}

// Can't be repeated for the same figures: the first call clears the counters, and a second one
// would report the sums as they stand after the reset.
ParameterMap SendTournamentTrackingCalls::BuildEoT(TournamentMode mode) {
  Setup();
  ParameterMap data;
  FillCommon(data);
  FillSpecific(data);
  FillEndOfTournament(data, mode);
  return data;
}

void SendTournamentTrackingCalls::SendSoR() {
  if (!Tracking::IsInitialized() || Tracking::IsDisabled()) return;
  Tracking::roundTracker().TrackStartOfRound(0, LevelName);
}

// The parameters are built even when tracking is off and are then dropped. The round tracker gets
// the score as its own argument, beside the map.
void SendTournamentTrackingCalls::SendEoR(const IngameStatisticsModel& statistics) {
  ParameterMap data = BuildEoR(statistics);
  if (!Tracking::IsInitialized() || Tracking::IsDisabled()) return;
  Tracking::roundTracker().TrackEndOfRound(0, LevelName, statistics.ScoreWithLevelBonus,
                                           static_cast<std::int32_t>(RoundOutcome::RoundWon), std::move(data));
}

// The build comes before the check, so the counters are cleared even when tracking is not
// initialized and nothing is sent.
void SendTournamentTrackingCalls::SendEoT(TournamentMode mode) {
  ParameterMap data = BuildEoT(mode);
  if (!Tracking::IsInitialized()) return;
  Tracking::Track(EndOfTournamentCall, std::move(data));
}

// The weekly tournament.

void WtSendTournamentTrackingCalls::Setup() {
  // Replacing players_ may free the entries that the old rows point to, so nothing may read
  // _sortedPlayers until SetSortedPlayers below has replaced them. A missing model gives an empty
  // list.
  players_ = _wtModel ? _wtModel->GetAllSortedPlayerModels() : decltype(players_){};
  std::vector<Standing> rows;
  for (const auto& player : players_)
    if (player) rows.push_back({player.get(), player->WeekHighscore()});
  SetSortedPlayers(std::move(rows));
}

std::optional<std::int64_t> WtSendTournamentTrackingCalls::GetCurrentScore() const {
  auto index = MainPlayerIndex();
  if (!index) return std::nullopt;
  // The downcast holds because Setup fills the rows from WeeklyTournamentPlayerModel entries only.
  // The row's score is the week's, so the all-time value has to come from the player.
  return static_cast<const WeeklyTournamentPlayerModel*>(_sortedPlayers[*index].player)->AllTimeHighscore();
}

// The league.

void GtSendTournamentTrackingCalls::Setup() {
  players_ = _gtModel ? _gtModel->GetAllSortedPlayerModels() : decltype(players_){};
  std::vector<Standing> rows;
  for (const auto& player : players_)
    if (player) rows.push_back({player.get(), player->Score()});
  SetSortedPlayers(std::move(rows));
}

// A missing id and an empty one both become "NULL".
std::string GtSendTournamentTrackingCalls::GetTournamentId() const {
  auto id = _gtModel ? _gtModel->LeagueId() : std::nullopt;
  return id && !id->empty() ? *id : std::string(Null);
}

std::string GtSendTournamentTrackingCalls::GetTournamentCategory() const {
  auto league = _gtModel ? _gtModel->League() : std::nullopt;
  return league ? std::string(engine::EnumName(*league)) : std::string(Null);
}

std::optional<std::int64_t> GtSendTournamentTrackingCalls::GetCurrentScore() const {
  auto own = _gtModel ? _gtModel->MainPlayerGtModel() : nullptr;
  if (!own) return std::nullopt;
  return own->Score();
}

// The team battle.

void TbSendTournamentTrackingCalls::Setup() {
  // Cleared first, so that a player without a team gets no rows left from an earlier build.
  players_.clear();
  if (_tbModel)
    if (auto color = _tbModel->GetMainPlayerTeamColor()) players_ = _tbModel->GetSortedPlayers(*color);
  std::vector<Standing> rows;
  for (const auto& player : players_)
    if (player) rows.push_back({player.get(), player->Highscore});
  SetSortedPlayers(std::move(rows));
}

std::string TbSendTournamentTrackingCalls::GetTournamentId() const {
  const std::string id = _tbModel ? _tbModel->BattleId() : std::string();
  return !id.empty() ? id : std::string(Null);
}

std::optional<std::int64_t> TbSendTournamentTrackingCalls::GetCurrentScore() const {
  auto own = _tbModel ? _tbModel->GetMainPlayer() : nullptr;
  if (!own) return std::nullopt;
  return own->Highscore;
}

// Adds its key only when the model, the player's colour and that team all exist; otherwise the key
// is absent, not "NULL". The score is sent as text.
void TbSendTournamentTrackingCalls::FillSpecific(ParameterMap& data) const {
  if (!_tbModel) return;
  auto color = _tbModel->GetMainPlayerTeamColor();
  if (!color) return;
  if (const TeamBattleTeam* team = _tbModel->GetTeam(*color))
    data.Set("tb_total_score", std::to_string(team->GetScore()));
}
