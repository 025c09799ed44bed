#pragma once
// The calls that settle a finished round with the game server, one per tournament mode,
// and the missions' end-of-round rewards.
//
//   auto call = std::make_shared<WeeklyTournamentEndOfRoundCall>(*statistics, player.Level(), player.AverageScore());
//   co_yield backend->Request(call);
//   if (!call->Response().WasMerged && !call->IsError()) Apply(call->ParseResponse());
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/backend_call.h"
#include "shell/neighbours/rewards_delta.h"
#include "engine/runtime/date_time.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/tournament_models.h"

// What the end-of-round calls read of the round's statistics, taken from the statistics
// model once the round's own transaction has run (the calls keep it for the merge).
struct EndOfRoundStatistics {
  EndOfRoundStatistics() = default;
  // Implicit, so that every call is made straight from the round's statistics model.
  EndOfRoundStatistics(const IngameStatisticsModel& model);  // NOLINT(google-explicit-constructor)

  std::int64_t TotalExperience = 0;  // base plus bonus experience
  std::int32_t ScoreWithLevelBonus = 0;
  std::int32_t TotalGemsRemoved = 0;
  std::int32_t ObtainedCoins = 0;
  std::int32_t BombsDissolved = 0;
  std::int32_t TimeDissolved = 0;
  std::int32_t ColorsDissolved = 0;
  std::int32_t BlackHolesDissolved = 0;
  std::int32_t SuperCubesDissolved = 0;
  std::int32_t PlasmaDiamondsDissolved = 0;
  std::int32_t MagicDiamondsDissolved = 0;

  // How many of bomb, time bonus, colour splash, black hole and super cube were dissolved.
  std::int32_t GetUniqueBoostsUsedCount() const;
};

// The body every end-of-round call shares. Mergeable: the round's coins go to the merge.
class EndOfRoundCallBase : public BackendCall {
 public:
  bool IsMergeable() const override { return true; }
  // Adds the round's coins. A call read back from the stored queue has no statistics
  // (they are not part of the body) and adds none.
  void Merge(MergeCall& merge) const override;

  std::int64_t Xp() const { return _xp; }
  std::int32_t Score() const { return _score; }
  // Not sent; none for a call read back from the stored queue.
  const std::optional<EndOfRoundStatistics>& StatisticsModel() const { return _statistics; }

  static void Describe(JsonFields<EndOfRoundCallBase>& f);

 protected:
  EndOfRoundCallBase() = default;
  EndOfRoundCallBase(const EndOfRoundStatistics& statistics, std::int32_t level, std::int32_t averageScore);
  // The number of boost kinds the body says were used (the same as the statistics' count).
  std::int32_t UniqueBoostsUsed() const;

  std::int64_t _xp = 0;
  std::int32_t _level = 0;
  std::int32_t _score = 0;
  std::int32_t _gemsRemoved = 0;
  std::int32_t _averageScore = 0;
  bool _bombBoostUsed = false;
  bool _timeBoostUsed = false;
  bool _colorBoostUsed = false;
  bool _blackHolesUsed = false;
  bool _superCubesUsed = false;
  std::int32_t _plasmaBurstsUsed = 0;
  std::int32_t _fireballsUsed = 0;
  std::optional<EndOfRoundStatistics> _statistics;
};

// T is the answer record.
template <class T>
class BaseEndOfRoundCall : public EndOfRoundCallBase {
 public:
  virtual T ParseResponse() const = 0;

 protected:
  using EndOfRoundCallBase::EndOfRoundCallBase;
};

struct WeeklyTournamentEndOfRoundResponse {
  std::int32_t Level = 0;
  std::int64_t Xp = 0;
  std::int32_t WeekHighscore = 0;
  std::int32_t CalendarWeek = 0;
  std::int32_t AllTimeHighscore = 0;
  static void Describe(JsonFields<WeeklyTournamentEndOfRoundResponse>& f);
};

// 404: the user has no highscore record; 409: the highscore update conflicted.
class WeeklyTournamentEndOfRoundCall final : public BaseEndOfRoundCall<WeeklyTournamentEndOfRoundResponse> {
 public:
  using EndOfRoundResponse = WeeklyTournamentEndOfRoundResponse;
  static constexpr std::int64_t NoHighscoreRecordStatus = 404;
  static constexpr std::int64_t HighscoreConflictStatus = 409;

  WeeklyTournamentEndOfRoundCall() = default;
  WeeklyTournamentEndOfRoundCall(const EndOfRoundStatistics& statistics, std::int32_t level, std::int32_t averageScore)
      : BaseEndOfRoundCall(statistics, level, averageScore) {}
  std::string BasePath() const override { return "/game/eor"; }
  std::string ClassName() const override { return "WeeklyTournamentEndOfRoundCall"; }
  std::string ConvertToJson() const override { return JSON::Serialize(*this); }
  // Besides the coins: the weekly score, the larger of the merge's and this round's.
  void Merge(MergeCall& merge) const override;
  // The answer's "gamestate" (an answer without one gives the defaults).
  EndOfRoundResponse ParseResponse() const override { return ParseMember<EndOfRoundResponse>("gamestate"); }
  static void Describe(JsonFields<WeeklyTournamentEndOfRoundCall>& f) { f.Base<EndOfRoundCallBase>(); }
};

struct GlobalTournamentEndOfRoundResponse {
  std::int64_t Xp = 0;
  std::int32_t Score = 0;  // the player's league score
  static void Describe(JsonFields<GlobalTournamentEndOfRoundResponse>& f);
};

class GlobalTournamentEndOfRoundCall final : public BaseEndOfRoundCall<GlobalTournamentEndOfRoundResponse> {
 public:
  using EndOfRoundResponse = GlobalTournamentEndOfRoundResponse;

  GlobalTournamentEndOfRoundCall() = default;
  GlobalTournamentEndOfRoundCall(const EndOfRoundStatistics& statistics, std::int32_t level, std::int32_t averageScore)
      : BaseEndOfRoundCall(statistics, level, averageScore) {}
  std::string BasePath() const override { return "/gt/eor"; }
  std::string ClassName() const override { return "GlobalTournamentEndOfRoundCall"; }
  std::string ConvertToJson() const override { return JSON::Serialize(*this); }
  // Besides the coins: the league score, the larger of the merge's and this round's.
  void Merge(MergeCall& merge) const override;
  EndOfRoundResponse ParseResponse() const override { return ParseMember<EndOfRoundResponse>("gamestate"); }
  static void Describe(JsonFields<GlobalTournamentEndOfRoundCall>& f) { f.Base<EndOfRoundCallBase>(); }
};

// The team battle as the server answers "/tb/eor" (and, extended, "/tb/setup").
struct TeamBattleResponse {
  struct User {
    std::string UserId;
    std::int64_t Score = 0;
    std::int32_t RoundCharmCount = 0;
    std::int32_t BoostCharmCount = 0;
    std::int32_t DailyCharmCount = 0;
    static void Describe(JsonFields<User>& f);
  };
  using TeamPlayersMap = std::map<TeamBattleTeam::Color, std::vector<User>>;

  std::string BattleId;
  // Seconds from the answer to the battle's end; -1 when the answer has none.
  std::int32_t RemainingTime = -1;
  TeamPlayersMap TeamPlayers;
  // Not on the wire: the moment the answer was processed plus RemainingTime.
  engine::DateTime EndOfTournamentDateTime;

  // "users" keyed by "blue" and "red"; another key fails the whole answer.
  static void Describe(JsonFields<TeamBattleResponse>& f);
};

class TeamBattleEndOfRoundCall final : public BaseEndOfRoundCall<TeamBattleResponse> {
 public:
  using BackendResponse = TeamBattleResponse;

  TeamBattleEndOfRoundCall() = default;
  // totalScore: the score with the team-battle charm and team bonus.
  TeamBattleEndOfRoundCall(const EndOfRoundStatistics& statistics, std::int32_t level, std::int32_t averageScore,
                           std::optional<std::string> battleId, std::int32_t totalScore)
      : BaseEndOfRoundCall(statistics, level, averageScore), _battleId(std::move(battleId)), _totalScore(totalScore) {}
  std::string BasePath() const override { return "/tb/eor"; }
  std::string ClassName() const override { return "TeamBattleEndOfRoundCall"; }
  std::string ConvertToJson() const override { return JSON::Serialize(*this); }
  // Besides the coins, only with a battle id: the battle, one round, the best total
  // score and the boost kinds used.
  void Merge(MergeCall& merge) const override;
  // The whole answer, its end time anchored to the moment it was processed.
  BackendResponse ParseResponse() const override;

  const std::optional<std::string>& BattleId() const { return _battleId; }
  std::int32_t TotalScore() const { return _totalScore; }
  static void Describe(JsonFields<TeamBattleEndOfRoundCall>& f);

 private:
  std::optional<std::string> _battleId;  // left out when none
  std::int32_t _totalScore = 0;
};

// Not mergeable; its answer is not read.
class MissionEoRCall final : public BackendCallOf<MissionEoRCall> {
 public:
  using RewardsDelta = ::RewardsDelta;

  MissionEoRCall() = default;
  explicit MissionEoRCall(RewardsDelta rewards) : Rewards(std::move(rewards)) {}
  RewardsDelta Rewards;
  std::string BasePath() const override { return "/missions/eor"; }
  std::string ClassName() const override { return "MissionEoRCall"; }
  static void Describe(JsonFields<MissionEoRCall>& f) { f.Base<BackendCall>().Field("rewards", &MissionEoRCall::Rewards); }
};

// The end of a battle or tournament: 1970 + the answer's receive time + the remaining
// seconds, held inside the date range.
engine::DateTime EndTimeFromAnswer(std::int64_t receivedUnixSeconds, std::int64_t remainingSeconds);
