#pragma once
// The tournaments as the shell asks about them. Bindings are keyed by these classes;
// tournaments derives the real models. On their own they stand for "no tournament":
// requirements never met, no rank, nothing to refresh.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "engine/runtime/enum_table.h"
#include "foundation/commands/timeout_behaviour_type.h"
#include "shell/types/tournament_mode.h"

class IFacebookManager;

// A leaderboard entry: the social-network user it stands for (none without a record).
class Player {
 public:
  virtual ~Player() = default;
  std::optional<std::string> facebookUserId;
  // True only when the entry has a record, a user is logged in and the two ids are equal.
  bool IsMainPlayer(const IFacebookManager* facebook) const;
};
class IngameStatisticsModel;  // the round's statistics (round layer), passed through by reference

class TournamentModel {
 public:
  virtual ~TournamentModel() = default;
  virtual void Initialize() {}
  // 1-based position of the player in the mode's leaderboard, 0 when not in it.
  virtual int GetMainPlayerRank() const { return 0; }
  // The current tournament's end (UTC); none when it is not known.
  virtual std::optional<engine::DateTime> GetEndOfTournamentDate() const { return std::nullopt; }
  // None without an end; the time left until it (UTC clock), zero once it has passed.
  std::optional<engine::TimeSpan> GetRemainingTime() const;
  // The social-network requirement is met and the tournament's feature is unlocked.
  virtual bool MeetsMinimumRequirements() const { return false; }
  // Refreshes the cached state from the game server after the delay; null when nothing runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float /*delaySeconds*/,
                                                                         TimeoutBehaviourType /*timeout*/) {
    return nullptr;
  }
};

// A row of the weekly leaderboard.
class WeeklyTournamentPlayerModel : public Player {
 public:
  std::int64_t weekHighscore = 0;
  std::int64_t allTimeHighscore = 0;
  std::int32_t Rank = 0;
};

class WeeklyTournamentModel : public TournamentModel {
 public:
  // The leaderboard with the player's own row, sorted by week highscore, highest first.
  virtual std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() const { return {}; }
  // Stores the weekly tournament's end (UTC) and saves the cache.
  virtual void UpdateEndOfTournamentTime(std::chrono::system_clock::time_point /*end*/) {}
  // The other players in the player's weekly tournament.
  virtual int OpponentsCount() const { return 0; }
};

// A row of the league's leaderboard.
class GlobalTournamentPlayerModel : public Player {
 public:
  std::int64_t score = 0;
};

// The league.
class GlobalTournamentModel : public TournamentModel {
 public:
  // The league's players, sorted by league score, highest first.
  virtual std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GetAllSortedPlayers() const { return {}; }
  // The player's own league entry; null without one.
  virtual std::shared_ptr<GlobalTournamentPlayerModel> GetMainPlayer() const { return nullptr; }
  // The current league's id and the member name of its league ("Bronze"); none without a league.
  virtual std::optional<std::string> GetLeagueId() const { return std::nullopt; }
  virtual std::optional<std::string> GetLeagueName() const { return std::nullopt; }
  // True unless the player still has to qualify before the tournament ends.
  virtual bool IsQualified() const { return false; }
  // True unless the model holds a main player with a league and a tournament end.
  virtual bool NeedsQualificationBeforeEoR() const { return true; }
  // Sends the qualification score (one routine at a time); null when none can run.
  virtual std::shared_ptr<engine::RoutineHandle> RequestQualification(std::int32_t /*score*/) { return nullptr; }
  // Stores the score as the main player's league score, saves and signals.
  virtual void SetHighscore(std::int32_t /*score*/) {}
  // The same, only when the league's own player row exists and its score is lower.
  virtual void SetHighscoreIfImproved(std::int32_t /*score*/) {}
};

class TeamBattleTeam {
 public:
  enum class Color : int { Blue = 0, Red = 1 };

  Color color = Color::Blue;
  std::vector<std::int64_t> playerHighscores;

  // The players' high scores summed and divided by their number (at least 1), rounded up.
  std::int64_t GetScore() const;
};

// A player of a team battle.
class TeamBattlePlayerModel : public Player {
 public:
  std::int64_t highscore = 0;
};

class TeamBattleModel : public TournamentModel {
 public:
  enum class State : int {
    Locked = 0,
    NeedsQualification = 1,
    Active = 2,
    TournamentWonShowResults = 3,
    TournamentLostShowResults = 4,
    TournamentEnded = 5,
  };

  virtual State GetState() const { return State::Locked; }
  virtual const TeamBattleTeam* GetTeam(TeamBattleTeam::Color /*color*/) const { return nullptr; }
  virtual std::optional<TeamBattleTeam::Color> GetMainPlayerTeamColor() const { return std::nullopt; }
  virtual std::optional<std::string> BattleId() const { return std::nullopt; }
  // The players of a team, in any order.
  virtual std::vector<std::shared_ptr<TeamBattlePlayerModel>> GetTeamPlayers(TeamBattleTeam::Color /*color*/) const {
    return {};
  }
  // The player's own entry; null without one.
  virtual std::shared_ptr<TeamBattlePlayerModel> GetMainPlayer() const { return nullptr; }
  // While the battle is active: the round's charms to the own player, then a model update.
  virtual void LevelUpCharmsAfterEoR(IngameStatisticsModel& /*statistics*/) {}
  // The score with charm and team bonus into the statistics, and the own player's
  // highscore raised when it is higher.
  virtual void SetHighscoreIfImproved(IngameStatisticsModel& /*statistics*/) {}
};

// The tournament entries in navigation order: weekly, team battle, league.
class TournamentNavigation {
 public:
  void Initialize() { entries_ = {TournamentMode::Weekly, TournamentMode::TeamBattle, TournamentMode::GlobalTournament}; }
  const std::vector<TournamentMode>& Entries() const { return entries_; }

 private:
  std::vector<TournamentMode> entries_;
};

GAME_ENUM(TeamBattleTeam::Color, GAME_ENUM_VALUE(Blue), GAME_ENUM_VALUE(Red))
GAME_ENUM(TeamBattleModel::State, GAME_ENUM_VALUE(Locked), GAME_ENUM_VALUE(NeedsQualification), GAME_ENUM_VALUE(Active),
          GAME_ENUM_VALUE(TournamentWonShowResults), GAME_ENUM_VALUE(TournamentLostShowResults),
          GAME_ENUM_VALUE(TournamentEnded))
GAME_TYPE_NAME(Player, "Player")
GAME_TYPE_NAME(TournamentModel, "TournamentModel")
GAME_TYPE_NAME(GlobalTournamentModel, "GlobalTournamentModel")
GAME_TYPE_NAME(TeamBattleModel, "TeamBattleModel")
GAME_TYPE_NAME(TournamentNavigation, "TournamentNavigation")
GAME_TYPE_NAME(WeeklyTournamentModel, "WeeklyTournamentModel")
