// Arbitrary bytes as a "/gt/setup" and a "/tb/setup" answer, through the calls' parse into
// the league and battle models: merge, sorted players, states, ranks, bonuses and the
// jackpot. Only the game's own refusal of a malformed answer may stop it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/platform/temp_data_root.h"
#include "foundation/json/json.h"
#include "foundation/injection/injector.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/models/team_battle_model.h"

namespace {
struct Social : IFacebookManager {
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  void HandleGiftLink() override {}
};

struct Rig {
  engine::TempDataRoot root;
  Injection::Injector injector;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<TeamBattleConfiguration> settings = std::make_shared<TeamBattleConfiguration>();
  std::shared_ptr<Backend> backend = std::make_shared<Backend>();
  std::shared_ptr<GameGlobalTournamentModel> league = std::make_shared<GameGlobalTournamentModel>();
  std::shared_ptr<GameTeamBattleModel> battle = std::make_shared<GameTeamBattleModel>();

  Rig() {
    player->level = 20;
    injector.Bind<IMainPlayer>(player);
    injector.Bind<IFacebookManager>(std::make_shared<Social>());
    injector.Bind<GameFeatures>(features);
    injector.Bind<TeamBattleConfiguration>(settings);
    injector.Bind<Backend>(backend);
    // What the merge, sort, state and jackpot never ask for.
    injector.Bind<Foundation::CoroutineRunner>(nullptr);
    injector.Bind<CommandFactory>(nullptr);
    injector.Bind<IPendingNotifications>(nullptr);
    injector.Bind<LocalNotifications>(nullptr);
    injector.Bind<AbTestingService>(std::make_shared<AbTestingService>());
    injector.Bind<AppVersionService>(nullptr);
    injector.Inject(*features);
    injector.Inject(*backend);
    injector.Inject(*league);
    injector.Inject(*battle);
    features->InitializeFromText(R"({"2": ["WeeklyTournament"], "10": ["TeamBattle"], "15": ["GlobalTournament"]})");
    settings->InitializeWithJson(R"({"charm_levels": {"round_charm": [{"Goal": 1, "Bonus": 0.1}],
        "boost_charm": [{"Goal": 2, "Bonus": 0.05}, {"Goal": 4, "Bonus": 0.1}], "daily_charm": []},
        "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})");
  }
};

template <class F>
void Refusable(F&& step) {
  try {
    step();
  } catch (const engine::Exception&) {
    // The game's own refusal of a malformed answer.
  }
}

template <class C>
C Answered(const BackendResponseData& response) {
  C call;
  call.SetResponse(response);
  return call;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Rig rig;
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  BackendResponseData response;
  response.ResponseCode = 200;
  response.Text = std::string(input);
  response.TimestampReceivedSecondsSince1970 = size % 2 ? 1'700'000'000 : 253'402'300'000;
  if (auto node = JSON::Deserialize(input)) response.JsonObject = std::shared_ptr<JSONNode>(std::move(node));

  Refusable([&] {
    auto answer = Answered<GlobalTournamentSetupCall>(response).ParseResponse();
    rig.league->MergeResponse(answer);
    rig.league->ModelChangedSignal.Dispatch();
    (void)rig.league->GetAllSortedPlayerModels();
    (void)rig.league->GetState();
    (void)rig.league->GetMainPlayerCurrentRank();
    (void)rig.league->NeedsQualificationBeforeEoR();
    (void)rig.league->GetEndOfTournamentResultStatus();
    if (auto results = rig.league->Cache().TournamentResults; results && results->PreviousRanking)
      (void)rig.league->Rewards().GetRewardsForPosition(results->PreviousLeague, *results->PreviousRanking - 1);
  });
  Refusable([&] {
    auto answer = Answered<TeamBattleSetupCall>(response).ParseResponse();
    rig.battle->MergeResponse(answer);
    (void)rig.battle->GetState();
    (void)rig.battle->GetMainPlayerRank();
    (void)rig.battle->CalculateTotalJackpot();
    for (auto color : {TeamBattleTeam::Color::Blue, TeamBattleTeam::Color::Red}) {
      (void)rig.battle->GetTeam(color)->GetScore();
      (void)rig.battle->GetTeam(color)->GetTeamBonus();
      (void)rig.battle->GetSortedPlayers(color);
    }
    IngameStatisticsModel round;
    round.ScoreWithLevelBonus = static_cast<std::int32_t>(size * 977);
    (void)rig.battle->GetTotalScoreWithCharmAndTeamBonus(round);
  });
  return 0;
}
