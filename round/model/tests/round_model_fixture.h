/*
 * Stands in for the player, events, tournament and team battle that round models ask for, with
 * plain public fields a test can change between calls. RoundModelWorld keeps each fake under its
 * concrete type and binds the same object to the injector under its interface, so a value set on
 * the world is the one injected code reads.
 */
#pragma once
// Test fixture: features unlocked by a table at a fixed player level, live events set by hand.
#include <memory>
#include <set>
#include <string>

#include "foundation/injection/injector.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

class FakeRegularEvents : public IRegularEventsModel {
 public:
  std::set<RegularEventType> active;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override { return active.count(type) > 0; }
};

class FakeWeeklyTournament : public WeeklyTournamentModel {
 public:
  int rank = 0;
  int GetMainPlayerRank() const override { return rank; }
};

class FakeTeamBattle : public TeamBattleModel {
 public:
  TeamBattleTeam blue = With({100, 201});
  TeamBattleTeam red = With({7});
  // Builds one player per highscore and leaves the other numbers at 0, so {100, 201} gives a team
  // of two.
  static TeamBattleTeam With(std::vector<std::int32_t> highscores) {
    TeamBattleTeam team;
    for (auto score : highscores) team.Players.push_back(std::make_shared<TeamBattlePlayer>(std::nullopt, 0, 0, 0, score));
    return team;
  }
  const TeamBattleTeam* GetTeam(TeamBattleTeam::Color color) const override {
    return color == TeamBattleTeam::Color::Blue ? &blue : &red;
  }
};

struct RoundModelWorld {
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<FakeRegularEvents> events = std::make_shared<FakeRegularEvents>();
  std::shared_ptr<FakeWeeklyTournament> weekly = std::make_shared<FakeWeeklyTournament>();
  std::shared_ptr<FakeTeamBattle> teamBattle = std::make_shared<FakeTeamBattle>();
  Injection::Injector injector;

  // Every feature named in the list opens at level 1.
  explicit RoundModelWorld(const std::string& unlockedFeatures = "") {
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    injector.Bind<IRegularEventsModel>(events);
    injector.Bind<WeeklyTournamentModel>(weekly);
    injector.Bind<TeamBattleModel>(teamBattle);
    injector.PostBindings();
    // The list goes in as raw JSON text and needs its own quotes: "MainMenu" with its quotes
    // becomes {"1": ["MainMenu"]}, and the empty default gives {"1": []}, which unlocks nothing.
    features->InitializeFromText("{\"1\": [" + unlockedFeatures + "]}");
  }
};
