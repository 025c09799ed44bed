#pragma once
// Test helpers: tournament model doubles with ranks, scores and leagues, and an injector
// with the tracking commands' services on a fresh data root.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "foundation/injection/injector.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tournament_models.h"
#include "telemetry/tournament_tracking/game_tournament_tracking.h"

namespace tournament_testing {

// An empty user means logged out; the default "me" is the id that tests give to the player's own
// row.
struct Social : IFacebookManager {
  std::string user = "me";
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return !user.empty(); }
  std::string UserId() const override { return user; }
  void HandleGiftLink() override {}
  const FacebookUserData& MainUser() const override {
    // The method returns a reference, so the record is kept in a mutable member and rebuilt on
    // each call. A reference from an earlier call sees the new content.
    mainUser = user.empty() ? FacebookUserData() : FacebookUserData(user, "", "", "");
    return mainUser;
  }
  bool IsMainPlayer(const std::optional<FacebookUserData>& record) const override {
    // The login check matters for an empty user: a record with an empty id would otherwise match
    // it.
    return record && IsLoggedIn() && record->UserId == user;
  }
  mutable FacebookUserData mainUser;
};

// Week and all-time scores are separate fields, so a test can tell which one the code read.
struct WeeklyRow : WeeklyTournamentPlayerModel {
  std::int32_t week = 0, allTime = 0;
  std::int32_t WeekHighscore() const override { return week; }
  std::int32_t AllTimeHighscore() const override { return allTime; }
};
struct LeagueRow : GlobalTournamentPlayerModel {
  std::int32_t score = 0;
  std::int32_t Score() const override { return score; }
};

// A leaderboard row of the mode's row class for the user, with the score that orders it.
template <class T>
std::shared_ptr<T> Row(const std::string& id, std::int32_t score) {
  std::shared_ptr<T> row;
  // Chosen at compile time: the branches not taken are not instantiated, so only the remaining row
  // classes need a Highscore member.
  if constexpr (std::is_same_v<T, WeeklyTournamentPlayerModel>) {
    auto weekly = std::make_shared<WeeklyRow>();
    weekly->week = score;
    // Ten times the week's score, so a row of 50 has 500 here and the two can't be confused.
    weekly->allTime = score * 10;
    row = weekly;
  } else if constexpr (std::is_same_v<T, GlobalTournamentPlayerModel>) {
    auto league = std::make_shared<LeagueRow>();
    league->score = score;
    row = league;
  } else {
    row = std::make_shared<T>();
    row->Highscore = score;
  }
  // The id is what marks a row as the player's: Row("me", 50) matches the default Social user,
  // Row("a", 90) does not.
  row->FacebookUserData = FacebookUserData(id, "", "", "");
  return row;
}

// The rank is set by hand and not derived from the rows. Only the end date is overridden, so the
// remaining time still comes from the base model's own code.
struct Weekly : WeeklyTournamentModel {
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> rows;
  int rank = 0;
  std::optional<engine::DateTime> end;
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() override { return rows; }
  int GetMainPlayerRank() const override { return rank; }
  std::optional<engine::DateTime> GetEndOfTournamentDate() const override { return end; }
};

// The own entry is independent of rows, which allows a player with a league score who is missing
// from the list.
struct LeagueDouble : GlobalTournamentModel {
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> rows;
  std::shared_ptr<GlobalTournamentPlayerModel> own;
  std::optional<std::string> id;
  std::optional<GlobalTournamentLeague> league;
  int rank = 0;
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GetAllSortedPlayerModels() override { return rows; }
  std::shared_ptr<GlobalTournamentPlayerModel> MainPlayerGtModel() const override { return own; }
  std::optional<std::string> LeagueId() const override { return id; }
  std::optional<GlobalTournamentLeague> League() const override { return league; }
  int GetMainPlayerRank() const override { return rank; }
};

// The team object and the player lists are separate: GetTeam serves the total score,
// GetSortedPlayers the standing. Changing bluePlayers leaves the team's score as it is.
struct Battle : TeamBattleModel {
  std::optional<TeamBattleTeam::Color> color;
  TeamBattleTeam blue = [] {
    TeamBattleTeam team;
    // An odd sum, 301, makes the halved team score end in .5, so the tests see how it is rounded:
    // to 151.
    team.Players = {Row<TeamBattlePlayer>("b1", 100), Row<TeamBattlePlayer>("b2", 201)};
    return team;
  }();
  std::vector<std::shared_ptr<TeamBattlePlayer>> bluePlayers, redPlayers;
  std::shared_ptr<TeamBattlePlayer> own;
  std::string id;
  std::optional<TeamBattleTeam::Color> GetMainPlayerTeamColor() const override { return color; }
  const TeamBattleTeam* GetTeam(TeamBattleTeam::Color c) const override {
    // Only blue has a team object; for another colour the result is null, though the red player
    // list can still be filled.
    return c == TeamBattleTeam::Color::Blue ? &blue : nullptr;
  }
  std::vector<std::shared_ptr<TeamBattlePlayer>> GetSortedPlayers(TeamBattleTeam::Color c) override {
    return c == TeamBattleTeam::Color::Blue ? bluePlayers : redPlayers;
  }
  std::shared_ptr<TeamBattlePlayer> GetMainPlayer() const override { return own; }
  std::string BattleId() const override { return id; }
};

// One finished round for the given mode. The counts from black holes to lucky gems run from 1 to 6
// and fire mode has 7, so two of them swapped in the parameters would show up.
inline std::shared_ptr<IngameStatisticsModel> RoundOf(TournamentMode mode) {
  auto round = std::make_shared<IngameStatisticsModel>();
  round->GameConfigurationModel = std::make_shared<GameConfigurationModel>(
      mode, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(),
      IngameDiamondTypes::AllNormal, true, true, false, true, false, /*isLuckyGame=*/true, 0, 0);
  // Together with the bonus below this is the "xp" of 42 that the tests expect.
  round->BaseExperience = 40;
  round->GainedBonusExperience = 2;
  round->ObtainedCoins = 17;
  round->BlackHolesDissolved = 1;
  round->ColorsDissolved = 2;
  round->TimeDissolved = 3;
  round->SuperCubesDissolved = 4;
  round->BombsDissolved = 5;
  round->LuckyGemsDissolved = 6;
  round->LaserDiamondsDissolved = 2;
  round->FireModeActivations = 7;
  // Two colours, so the expected total of 70 needs a sum over the entries.
  round->GemsRemoved = {{EntityColor::Blue, 40}, {EntityColor::Red, 30}};
  round->ScoreWithLevelBonus = 1230;
  return round;
}

// The commands' services: the player "me" logged in, the stored counters, a routine
// runner and the three models; on a fresh data root and world of their own, or (ownWorld
// false) on the caller's (an analytics rig's).
struct TrackingServices {
  std::optional<engine::TempDataRoot> root;
  std::optional<engine::TestWorld> world;
  // Must stand before the factory, whose initializer takes this context's injector; members are
  // built in the order of declaration.
  Injection::Context context;
  std::shared_ptr<CommandFactory> factory = std::make_shared<CommandFactory>(context.Injector);
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::shared_ptr<GameTournamentTracking> counters = std::make_shared<GameTournamentTracking>();
  std::shared_ptr<Weekly> weekly = std::make_shared<Weekly>();
  std::shared_ptr<LeagueDouble> league = std::make_shared<LeagueDouble>();
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  engine::Ref<engine::GameObject> host;
  engine::Ref<Foundation::CoroutineRunner> runner;

  // The data root comes before the world, and the preferences are reopened only once the root is
  // chosen. The counters are initialized after that. With ownWorld false the caller's world must
  // already exist and must outlive this object.
  explicit TrackingServices(bool ownWorld = true) {
    if (ownWorld) {
      root.emplace();
      world.emplace();
    }
    engine::PlayerPrefs::ReopenInstance();
    host = engine::GameObject::Create("Runner");
    runner = host->AddComponent<Foundation::CoroutineRunner>();
    counters->Initialize();
    auto& in = context.Injector;
    in.Bind<CommandFactory>(factory);
    in.Bind<IFacebookManager>(social);
    in.Bind<TournamentTracking>(counters);
    in.Bind<WeeklyTournamentModel>(weekly);
    in.Bind<GlobalTournamentModel>(league);
    in.Bind<TeamBattleModel>(battle);
    // The runner is a component of the host object and not held by a shared_ptr, so it is bound by
    // reference; the host and runner members keep hold of both.
    in.BindReference<Foundation::CoroutineRunner>(*runner);
    // Comes after the last Bind, so that it sees the complete set of bindings.
    in.PostBindings();
  }
};

}  // namespace tournament_testing
