#pragma once
// The tournaments as the lower layers ask about them. Bindings are keyed by these classes;
// tournaments derives the real models. On their own they stand for "no tournament":
// requirements never met, no rank, nothing to refresh.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/timeout_behaviour_type.h"
#include "foundation/injection/inject.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/team_battle_records.h"
#include "shell/neighbours/tournament_player.h"
#include "shell/types/game_feature.h"
#include "shell/types/global_tournament_league.h"
#include "shell/types/tournament_mode.h"

class IngameStatisticsModel;  // the round's statistics (round layer), passed through by reference

// The base of the three tournament models, its virtual operations in slot order.
class TournamentModel : public Injection::Injectable {
 public:
  virtual ~TournamentModel() = default;
  // Dispatched after every refresh and every change the screens must show.
  Signal<> ModelChangedSignal;

  virtual ::TournamentMode TournamentMode() const = 0;
  virtual bool RequiresFacebook() const { return false; }
  virtual void Initialize() {}
  // 1-based position of the player in the mode's leaderboard.
  virtual int GetMainPlayerRank() const { return 0; }
  // An end-of-tournament result waits to be shown.
  virtual bool ShouldShowEoT() const { return false; }
  virtual bool TournamentEnded() const { return false; }
  // The current tournament's end (UTC); none when it is not known.
  virtual std::optional<engine::DateTime> GetEndOfTournamentDate() const { return std::nullopt; }
  virtual ::GameFeature GameFeature() const = 0;
  virtual bool CanRefreshFromBackend() const { return false; }

  // The social-network requirement is met and the mode's feature is unlocked.
  virtual bool MeetsMinimumRequirements() const { return false; }
  // None without an end; the time left until it (UTC clock), zero once it has passed.
  std::optional<engine::TimeSpan> GetRemainingTime() const;
  // Refreshes the cached state from the game server after the delay; null when none starts.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float /*delaySeconds*/,
                                                                         TimeoutBehaviourType /*timeout*/) {
    return nullptr;
  }
};

// A row of the weekly leaderboard.
class WeeklyTournamentPlayerModel : public Player {
 public:
  std::int32_t Rank = 0;  // 1-based, set by the last sorting
  virtual std::int32_t WeekHighscore() const { return 0; }
  virtual std::int32_t AllTimeHighscore() const { return 0; }
};

class WeeklyTournamentModel : public TournamentModel {
 public:
  ::TournamentMode TournamentMode() const override { return ::TournamentMode::Weekly; }
  ::GameFeature GameFeature() const override { return ::GameFeature::WeeklyTournament; }
  // The leaderboard with the player's own row, sorted by week highscore and ranked.
  virtual std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() { return {}; }
  // Stores the week's end (UTC) and saves the cache.
  virtual void UpdateEndOfTournamentTime(engine::DateTime /*end*/) {}
  // The friends in the player's weekly tournament.
  virtual int GetOpponentsCount() const { return 0; }
  virtual void ClearTournamentResults() {}
};

// A row of the league's leaderboard.
class GlobalTournamentPlayerModel : public Player {
 public:
  std::int32_t Rank = 0;
  virtual std::int32_t Score() const { return 0; }
};

class GlobalTournamentModel : public TournamentModel {
 public:
  ::TournamentMode TournamentMode() const override { return ::TournamentMode::GlobalTournament; }
  ::GameFeature GameFeature() const override { return ::GameFeature::GlobalTournament; }
  // The main player and the opponents, highest score first and ranked.
  virtual std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GetAllSortedPlayerModels() { return {}; }
  // The player's own league entry; null without one.
  virtual std::shared_ptr<GlobalTournamentPlayerModel> MainPlayerGtModel() const { return nullptr; }
  // The player's league and league group; none without a main player.
  virtual std::optional<GlobalTournamentLeague> League() const { return std::nullopt; }
  virtual std::optional<std::string> LeagueId() const { return std::nullopt; }
  bool IsQualified() const { return !NeedsQualificationBeforeEoR(); }
  // True unless the model holds a main player with a league and a tournament end.
  virtual bool NeedsQualificationBeforeEoR() const { return true; }
  // Sends the qualification score (one routine at a time); null when none can run.
  virtual std::shared_ptr<engine::RoutineHandle> RequestQualification(std::int32_t /*score*/) { return nullptr; }
  // Stores the score as the main player's league score, saves and signals.
  virtual void SetHighscore(std::int32_t /*score*/) {}
  // The same, only when the main player exists and its score is lower.
  virtual void SetHighscoreIfImproved(std::int32_t /*score*/) {}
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

  ::TournamentMode TournamentMode() const override { return ::TournamentMode::TeamBattle; }
  ::GameFeature GameFeature() const override { return ::GameFeature::TeamBattle; }
  virtual State GetState() const { return State::Locked; }
  // The main player's charm and team bonus as a fraction (0.126 for 12.6 %).
  virtual float GetMainPlayerCharmAndTeamBonus() const { return 0.f; }
  // The cached battle id; empty while the player is in no battle.
  virtual std::string BattleId() const { return {}; }
  virtual const TeamBattleTeam* GetTeam(TeamBattleTeam::Color /*color*/) const { return nullptr; }
  // The team's players, highest highscore first (the team's own list).
  virtual std::vector<std::shared_ptr<TeamBattlePlayer>> GetSortedPlayers(TeamBattleTeam::Color /*color*/) {
    return {};
  }
  virtual std::optional<TeamBattleTeam::Color> GetMainPlayerTeamColor() const { return std::nullopt; }
  // The player's own entry; null without one.
  virtual std::shared_ptr<TeamBattlePlayer> GetMainPlayer() const { return nullptr; }
  // While the battle is active: the round's charms to the own player, then a model update.
  virtual void LevelUpCharmsAfterEoR(IngameStatisticsModel& /*statistics*/) {}
  // The score with charm and team bonus into the statistics, and the own player's
  // highscore raised when it is higher.
  virtual void SetHighscoreIfImproved(IngameStatisticsModel& /*statistics*/) {}
};

// The tournament entries in navigation order: weekly, team battle, league.
class TournamentNavigation : public Injection::Injectable {
 public:
  struct Entry {
    TournamentMode Mode = TournamentMode::Weekly;
    std::shared_ptr<TournamentModel> Model;
  };

  void Initialize();
  const std::vector<Entry>& Entries() const { return _entries; }
  TournamentMode GetPreviousTournamentMode(TournamentMode mode) const { return GetEntry(mode, -1); }
  TournamentMode GetNextTournamentMode(TournamentMode mode) const { return GetEntry(mode, +1); }
  // The mode `direction` entries away from `mode`, wrapping around.
  TournamentMode GetEntry(TournamentMode mode, int direction) const;
  // ((i mod n) + n) mod n.
  static int CircularModulus(int i, int n) { return ((i % n) + n) % n; }

 private:
  std::vector<Entry> _entries;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  std::shared_ptr<TeamBattleModel> _tbModel;
  GAME_INJECT(Injection::Injectable, _wtModel, _gtModel, _tbModel)
};

// The model of a mode.
class TournamentModelMapping : public Injection::Injectable {
 public:
  std::shared_ptr<TournamentModel> GetModel(TournamentMode mode) const;

 private:
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  GAME_INJECT(Injection::Injectable, _wtModel, _tbModel, _gtModel)
};

GAME_ENUM(TeamBattleModel::State, GAME_ENUM_VALUE(Locked), GAME_ENUM_VALUE(NeedsQualification), GAME_ENUM_VALUE(Active),
          GAME_ENUM_VALUE(TournamentWonShowResults), GAME_ENUM_VALUE(TournamentLostShowResults),
          GAME_ENUM_VALUE(TournamentEnded))
GAME_TYPE_NAME(TournamentModel, "TournamentModel")
GAME_TYPE_NAME(WeeklyTournamentModel, "WeeklyTournamentModel")
GAME_TYPE_NAME(GlobalTournamentModel, "GlobalTournamentModel")
GAME_TYPE_NAME(TeamBattleModel, "TeamBattleModel")
GAME_TYPE_NAME(TournamentNavigation, "TournamentNavigation")
GAME_TYPE_NAME(TournamentModelMapping, "TournamentModelMapping")
