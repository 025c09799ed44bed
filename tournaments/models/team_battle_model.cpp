/*
 * Runs a battle between a blue and a red team from a cached record: bonuses, scores, jackpot and
 * the payout at the end. A setup answer is merged into the cache, saved and signalled; if it
 * leaves an ended battle with an open reward, the refresh claims it into RewardsToShow.
 * ApplyTournamentResultsAndReset later pays that reward and clears the battle. Initialize has to
 * run first, because many getters rely on both teams being in the map.
 */
#include "tournaments/models/team_battle_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/backend/utc_date_time.h"
#include "economy/player/reward_transactions.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "round/handover/ingame_statistics_model.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

namespace {
constexpr TeamBattleTeam::Color Colors[] = {TeamBattleTeam::Color::Blue, TeamBattleTeam::Color::Red};

// A battle score beyond 32 bits saturates instead of wrapping.
std::int32_t Saturated(std::int64_t score) {
  // 3,000,000,000 becomes 2,147,483,647, the highest 32-bit value.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GameTeamBattleModel::CachedData::Describe(JsonFields<CachedData>& f) {
  f.Field("BattleId", &CachedData::BattleId)
      .Field("EndOfTournament", &CachedData::EndOfTournament)
      .Field("Teams", &CachedData::Teams)
      .Field("WasUnlockedAlready", &CachedData::WasUnlockedAlready)
      .Field("RewardsToShow", &CachedData::RewardsToShow)
      .Field("PlayedToday", &CachedData::PlayedToday)
      .Field("rewardsOnBE", &CachedData::rewardsOnBE);
}

bool GameTeamBattleModel::RequiresFacebook() const {
  // Without the testing service Facebook is required, just as when the service says the battle is
  // not open for all.
  return !(_abTestingService && _abTestingService->IsTBOpenForAll());
}

void GameTeamBattleModel::Initialize() {
  TournamentModelBase::Initialize();
  _cachedData = CachedData::LoadOrCreate(StoreName, FormatVersion, nullptr);
  // The map never loses either team.
  for (auto color : Colors) _cachedData->Teams.try_emplace(color);
  // Has to follow the load, which brings in a new set of players.
  InjectPlayers();
}

void GameTeamBattleModel::InjectPlayers() {
  for (auto& [color, team] : _cachedData->Teams)
    for (auto& player : team.Players)
      if (player) player->_configuration = _configuration;
}

bool GameTeamBattleModel::TimeExpired() const {
  return _cachedData->EndOfTournament && *_cachedData->EndOfTournament < UtcDateTimeNow();
}

TeamBattleModel::State GameTeamBattleModel::GetState() const {
  if (!MeetsMinimumRequirements()) return State::Locked;
  // Checked before expiry, so a result is still shown after the end date has passed. Gold alone
  // decides between won and lost: a reward of 0 gold counts as lost whatever its coins.
  if (_cachedData->RewardsToShow)
    return _cachedData->RewardsToShow->Gold <= 0 ? State::TournamentLostShowResults : State::TournamentWonShowResults;
  // The flag rewardsOnBE keeps the battle ended until ClaimRewards has fetched the reward.
  if (TimeExpired() || _cachedData->rewardsOnBE) return State::TournamentEnded;
  if (_cachedData->BattleId.empty()) return State::NeedsQualification;
  // The battle id outlives ApplyTournamentResultsAndReset, which clears the end date; this check
  // then leads back to qualification.
  return _cachedData->EndOfTournament ? State::Active : State::NeedsQualification;
}

bool GameTeamBattleModel::ShouldShowEoT() const {
  const State state = GetState();
  return state == State::TournamentWonShowResults || state == State::TournamentLostShowResults;
}

const TeamBattleTeam* GameTeamBattleModel::GetTeam(TeamBattleTeam::Color color) const {
  auto it = _cachedData->Teams.find(color);
  return it == _cachedData->Teams.end() ? nullptr : &it->second;
}

std::vector<std::shared_ptr<TeamBattlePlayer>> GameTeamBattleModel::GetSortedPlayers(TeamBattleTeam::Color color) {
  return _cachedData->Teams[color].GetSortedPlayers();
}

std::shared_ptr<TeamBattlePlayer> GameTeamBattleModel::GetMainPlayer() const {
  // at() throws for a missing team. Initialize has put both colors into the map, and clearing a
  // battle empties the player lists but keeps the entries.
  for (auto color : Colors)
    for (const auto& player : _cachedData->Teams.at(color).Players)
      if (player && player->IsMainPlayer(*_backend)) return player;
  return nullptr;
}

std::optional<TeamBattleTeam::Color> GameTeamBattleModel::GetMainPlayerTeamColor() const {
  for (auto color : Colors)
    for (const auto& player : _cachedData->Teams.at(color).Players)
      if (player && player->IsMainPlayer(*_backend)) return color;
  return std::nullopt;
}

const TeamBattleTeam* GameTeamBattleModel::GetMainPlayerTeam() const {
  auto color = GetMainPlayerTeamColor();
  return color ? GetTeam(*color) : nullptr;
}

int GameTeamBattleModel::GetMainPlayerRank() const {
  auto color = GetMainPlayerTeamColor();
  // 0 means the player is in neither team.
  if (!color) return 0;
  auto player = GetMainPlayer();
  return _cachedData->Teams.at(*color).GetPlayerRank(player.get());
}

float GameTeamBattleModel::GetMainPlayerCharmBonus() const {
  // Players may still be cached in this state, for instance after an answer without an end date,
  // and their bonus must not count.
  if (GetState() == State::NeedsQualification) return 0.f;
  auto player = GetMainPlayer();
  return player ? player->GetCharmBonus() : 0.f;
}

float GameTeamBattleModel::GetMainPlayerTeamBonus() const {
  if (GetState() == State::NeedsQualification) return 0.f;
  const TeamBattleTeam* team = GetMainPlayerTeam();
  return team ? team->GetTeamBonus() : 0.f;
}

float GameTeamBattleModel::GetMainPlayerCharmAndTeamBonus() const {
  if (GetState() == State::NeedsQualification) return 0.f;
  return GetMainPlayerCharmBonus() + GetMainPlayerTeamBonus();
}

std::int32_t GameTeamBattleModel::GetTotalScoreWithCharmAndTeamBonus(const IngameStatisticsModel& statistics) const {
  // The two bonuses add up before they multiply: 0.125 and 0.125 on a score of 1002 give 1.25 *
  // 1002 = 1252.5, which rounds to 1252.
  const float total = (1.f + GetMainPlayerCharmAndTeamBonus()) * static_cast<float>(statistics.ScoreWithLevelBonus);
  // Halves go to the even integer (the default rounding mode).
  const float rounded = std::nearbyint(total);
  // Clamped as double because float cannot hold 2,147,483,647; it would round up to 2,147,483,648,
  // and the cast back would overflow.
  return static_cast<std::int32_t>(std::clamp<double>(rounded, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

TeamBattleJackpot GameTeamBattleModel::CalculateTotalJackpot() const {
  // Both teams' charm levels feed one jackpot. With a base of 100 gold, an increment of 5 and 12
  // levels in sum it holds 100 + 12 * 5 = 160 gold.
  std::int32_t levels = 0;
  for (auto color : Colors)
    for (const auto& player : _cachedData->Teams.at(color).Players)
      if (player) levels += player->GetSumOfCharmLevels();
  TeamBattleJackpot jackpot;
  jackpot.Gold = _configuration->RewardsBase.Gold + levels * _configuration->RewardsIncrement.Gold;
  jackpot.Coins = _configuration->RewardsBase.Coins + levels * _configuration->RewardsIncrement.Coins;
  return jackpot;
}

void GameTeamBattleModel::LevelUpCharmsAfterEoR(IngameStatisticsModel& statistics) {
  if (GetState() != State::Active) return;
  const std::int32_t boosts = statistics.GetUniqueBoostsUsedCount();
  const bool playedToday = _cachedData->PlayedToday;
  auto player = GetMainPlayer();
  if (!player) {
    // Nobody of the battle is this player: nothing to raise.
    ZynDebug::LogWarning("", "[TB] Level up without the player in a team");
    return;
  }
  ZynDebug::Log("Level up from: " + player->ToString());
  // The day's first round earns the daily charm: with 3 different boosts the counts rise by 3, 1
  // and 1, while a later round that day gives 3, 0 and 1.
  player->CharmsCount[TeamBattleCharm::Boost] += boosts;
  player->CharmsCount[TeamBattleCharm::Daily] += playedToday ? 0 : 1;
  player->CharmsCount[TeamBattleCharm::Round] += 1;
  _cachedData->PlayedToday = true;
  ZynDebug::Log("Level up to: " + player->ToString());
  PostUpdate();
}

void GameTeamBattleModel::SetHighscoreIfImproved(IngameStatisticsModel& statistics) {
  const std::int32_t score = GetTotalScoreWithCharmAndTeamBonus(statistics);
  // Handed back through the statistics even if the player is in no team or the score is no record.
  statistics.ScoreWithTBCharmAndTeamBonus = score;
  auto player = GetMainPlayer();
  if (player && score > player->Highscore) {
    player->Highscore = score;
    SaveCache();
  }
}

void GameTeamBattleModel::PostUpdate() {
  SaveCache();
  ModelChangedSignal.Dispatch();
  InjectPlayers();
}

void GameTeamBattleModel::MergeResponse(const TeamBattleResponse& answer) {
  _cachedData->BattleId = answer.BattleId;
  // A remaining time of -1 stands for no end date, which keeps the state from being Active.
  if (answer.RemainingTime == -1)
    _cachedData->EndOfTournament.reset();
  else
    _cachedData->EndOfTournament = answer.EndOfTournamentDateTime;
  // Empties both teams first, so a team the answer leaves out ends up without players rather than
  // with old ones.
  for (auto& [color, team] : _cachedData->Teams) team.Players.clear();
  for (const auto& [color, users] : answer.TeamPlayers) {
    TeamBattleTeam& team = _cachedData->Teams[color];
    team.Players.clear();
    for (const auto& user : users) {
      auto record = _facebookManager->GetUserData(user.UserId);
      if (!record) {
        record = ::FacebookUserData();
        record->UserId = user.UserId;  // an unknown user keeps an empty name
      }
      auto player = std::make_shared<TeamBattlePlayer>(record, user.RoundCharmCount, user.BoostCharmCount,
                                                       user.DailyCharmCount, Saturated(user.Score));
      // Set here already, because PostUpdate notifies its listeners before it injects the
      // configuration.
      player->_configuration = _configuration;
      team.Players.push_back(std::move(player));
    }
  }
}

void GameTeamBattleModel::UpdateFromEoRCall(const TeamBattleResponse& answer) {
  // Takes over battle id, teams and end date; PlayedToday and the reward fields stay as they are,
  // unlike in a setup refresh.
  MergeResponse(answer);
  PostUpdate();
}

engine::RoutinePtr GameTeamBattleModel::RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) {
  return [](GameTeamBattleModel* self, std::shared_ptr<bool> alive, TimeoutBehaviourType timeout) -> engine::Coroutine {
    auto call = std::make_shared<TeamBattleSetupCall>();
    co_yield self->_backend->Request(call, timeout);
    if (!*alive || call->IsError()) co_return;
    TeamBattleSetupResponse answer;
    try {
      answer = call->ParseResponse();
    } catch (const std::exception& e) {
      ZynDebug::LogWarning("", std::string("[TB] Error reading /tb/setup: ") + e.what());
      co_return;
    }
    if (answer.IsEndOfTournament) {
      // Set here and cleared by ClaimRewards, not by a later answer. Saved at once, so the open
      // claim survives a restart before it is fetched.
      self->_cachedData->rewardsOnBE = true;
      self->SaveCache();
    }
    self->_cachedData->PlayedToday = answer.PlayedToday;
    self->MergeResponse(answer);
    self->PostUpdate();
    // PostUpdate runs listeners, and one of them may end this model.
    if (!*alive) co_return;
    // Claims once no battle is running and no earlier reward still waits to be shown. A failed
    // claim leaves rewardsOnBE set, so a later refresh can try again.
    if (!self->_cachedData->EndOfTournament && self->_cachedData->rewardsOnBE && !self->_cachedData->RewardsToShow) {
      co_yield self->ClaimRewards();
      if (!*alive) co_return;
    }
    std::vector<std::shared_ptr<Player>> players;
    for (auto color : Colors)
      for (const auto& player : self->_cachedData->Teams[color].Players) players.push_back(player);
    self->LoadFacebookOpponentsData(std::move(players));
  }(this, alive_, timeout)
             .Share();
}

engine::RoutinePtr GameTeamBattleModel::ClaimRewards() {
  return [](GameTeamBattleModel* self, std::shared_ptr<bool> alive) -> engine::Coroutine {
    auto call = std::make_shared<TeamBattleClaimCall>(self->_cachedData->BattleId);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    if (!*alive || call->IsError()) co_return;
    TeamBattleJackpot reward = call->ParseResponse();
    // Both fields change before the one save, so the stored record does not show a claimed reward
    // as still open.
    self->_cachedData->RewardsToShow = reward;
    self->_cachedData->rewardsOnBE = false;
    self->SaveCache();
    TrackingCalls::TrackTbEotClaim(TrackedJackpot{reward.Gold, reward.Coins});
  }(this, alive_)
             .Share();
}

TeamBattleTournamentResults GameTeamBattleModel::ApplyTournamentResultsAndReset() {
  // Scores and jackpot are read before the teams are emptied below; afterwards the scores would be
  // gone and the jackpot would shrink to its base.
  const std::int32_t blue = _cachedData->Teams[TeamBattleTeam::Color::Blue].GetScore();
  const std::int32_t red = _cachedData->Teams[TeamBattleTeam::Color::Red].GetScore();
  TeamBattleTournamentResults results;
  results.TeamScores = {{TeamBattleTeam::Color::Blue, blue}, {TeamBattleTeam::Color::Red, red}};
  // A tie goes to Blue: 500 to 500 is not red > blue.
  results.WinningTeamColor = red > blue ? TeamBattleTeam::Color::Red : TeamBattleTeam::Color::Blue;
  results.TotalJackpot = CalculateTotalJackpot();
  results.UserJackpot = _cachedData->RewardsToShow.value_or(TeamBattleJackpot{});
  // Follows from the gold claimed, not from the team scores above.
  results.HasMainPlayerWon = results.UserJackpot.Gold > 0;
  if (results.HasMainPlayerWon) {
    TeamBattleRewardTransaction reward(results.UserJackpot.Gold, results.UserJackpot.Coins);
    _mainPlayer->ExecuteTransaction(reward);
  }
  _commandFactory->Get<TbSendTournamentTrackingCalls>()->SendEoT(::TournamentMode::TeamBattle);
  for (auto& [color, team] : _cachedData->Teams) team.Players.clear();
  _cachedData->PlayedToday = false;
  // Clearing this keeps a second call from paying the same reward again.
  _cachedData->RewardsToShow.reset();
  _cachedData->EndOfTournament.reset();
  SaveCache();
  return results;
}

void GameTeamBattleModel::SaveCache() { _cachedData->Save(StoreName, nullptr); }
