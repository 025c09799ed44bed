#pragma once
// For benchmarks and fuzzers: what the tournament models read, bound in an injector: a
// level-20 player signed in to the social network as "me", the features at their usual
// levels (weekly 2, battle 10, league 15), the given charm and reward settings, a
// backend, and the services the models' board work never calls bound to nothing.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/injection/injector.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/models/team_battle_model.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace tournament_testing {

struct SignedInSocial : IFacebookManager {
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  void HandleGiftLink() override {}
};

struct TournamentServices {
  Injection::Injector injector;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<TeamBattleConfiguration> settings = std::make_shared<TeamBattleConfiguration>();
  std::shared_ptr<Backend> backend = std::make_shared<Backend>();

  // runner: the models' routine runner, or none where nothing runs routines.
  TournamentServices(std::string_view teamBattleSettings, Foundation::CoroutineRunner* runner) {
    player->level = 20;
    if (runner)
      injector.BindReference<Foundation::CoroutineRunner>(*runner);
    else
      injector.Bind<Foundation::CoroutineRunner>(nullptr);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<IFacebookManager>(std::make_shared<SignedInSocial>());
    injector.Bind<GameFeatures>(features);
    injector.Bind<TeamBattleConfiguration>(settings);
    injector.Bind<Backend>(backend);
    injector.Bind<CommandFactory>(nullptr);
    injector.Bind<IPendingNotifications>(nullptr);
    injector.Bind<LocalNotifications>(nullptr);
    injector.Bind<AbTestingService>(std::make_shared<AbTestingService>());
    injector.Bind<AppVersionService>(nullptr);
    injector.Inject(*features);
    injector.Inject(*backend);
    features->InitializeFromText(R"({"2": ["WeeklyTournament"], "10": ["TeamBattle"], "15": ["GlobalTournament"]})");
    settings->InitializeWithJson(teamBattleSettings);
  }

  template <class M>
  std::shared_ptr<M> Model() {
    auto model = std::make_shared<M>();
    injector.Inject(*model);
    return model;
  }
};

}  // namespace tournament_testing
