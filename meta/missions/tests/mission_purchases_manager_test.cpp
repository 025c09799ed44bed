// Paying for missions against the loopback game server through the signed queue.
#include "meta/missions/mission_purchases_manager.h"

#include <gtest/gtest.h>

#include "economy/backend/merge_call.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/player/round_transactions.h"
#include "engine/core/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "meta/missions/missions_manager.h"

namespace {

// Two Easy missions leave another one to draw when the active one is replaced; Medium and Hard
// have one each, so their active mission is known. The prices are set against the fixture's wallet
// of 12 gold and 150 coins.
const char* PoolText = R"({
  "prices": {
    "Easy": {"replace_coins": 100, "complete_gold": [[50, 10], [100, 5]]},
    "Medium": {"replace_coins": 200, "complete_gold": [[100, 9]]},
    "Hard": {"replace_coins": 300, "complete_gold": [[100, 12]]}
  },
  "levels": [1],
  "missions": [
    {"id": "Gems_Easy", "difficulty": "Easy", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 10},
    {"id": "blue_easy", "difficulty": "Easy", "type": "MissionExplodeGemsBlue", "kind": "ExplodeGems", "goal": 4},
    {"id": "rounds_medium", "difficulty": "Medium", "type": "MissionPlayRounds", "kind": "Play", "goal": 3},
    {"id": "gems_hard", "difficulty": "Hard", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 20}
  ]
})";

class MissionPurchasesTest : public GameServerTest {
 protected:
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  std::shared_ptr<Backend> backend = std::make_shared<Backend>();
  std::shared_ptr<MissionsManager> missions = std::make_shared<MissionsManager>();
  std::shared_ptr<MissionPurchasesManager> purchases = std::make_shared<MissionPurchasesManager>();

  // The clock and the seed are fixed before the missions draw their first three, which keeps the
  // draw repeatable. The bindings are complete before anything is injected, and the player is
  // initialized before the wallet transaction runs on it.
  MissionPurchasesTest() {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1767225600)));
    engine::Random::Shared().InitState(3);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<Backend>(backend);
    injector.Bind<IBackend>(backend);
    injector.Bind<IMissionsManager>(missions);
    injector.Bind<GameFeatures>(nullptr);
    injector.Bind<IMissionPurchasesManager>(purchases);
    injector.PostBindings();
    injector.Inject(*player);
    injector.Inject(*backend);
    injector.Inject(*purchases);
    player->Initialize();
    missions->InitializeWith(MissionsManagerConfigModel::FromText(PoolText));
    missions->SetPurchasesManager(purchases.get());
    // 12 gold is exactly the price of completing the Hard mission, and 150 coins cover one Easy
    // replacement at 100. The server's player gets the same amounts below, so both sides start out
    // equal and can be compared after a spend.
    UpdateFromGameStateTransaction wallet({.Experience = 5'000'000'000, .Level = 7, .Gold = 12, .Coins = 150}, "test");
    player->ExecuteTransaction(wallet);
    auto p = server.Player();
    p.gold = 12;
    p.coins = 150;
    server.SetPlayer(p);
    backend->SetSettings(BackendSettings{server.BaseUrl(), game_testing::GameServer::DefaultKey});
    backend->Initialize();
  }
  // The clock is shared by the whole process, so the fixed time has to be taken back for the tests
  // that follow.
  ~MissionPurchasesTest() override { engine::Clock::UseSystemClock(); }

  // Steps the runner until the routine is done and passes on StepUntil's result, which the tests
  // assert before they look at the token.
  bool Run(engine::RoutinePtr routine) {
    auto handle = runner->StartRoutine(std::move(routine));
    return StepUntil([&] { return handle->IsDone(); });
  }
  // Looks the mission up afresh on each call, so after a replacement it gives the new one, while a
  // reference taken earlier still names the old one.
  MissionModel& Active(MissionDifficulty d) { return *missions->ActiveMissions().at(d); }
  // Gives the body of the first request to that path, or an empty string when there was none.
  std::string BodyOf(const std::string& path) const {
    for (const auto& r : server.Requests())
      if (r.path == path) return r.body;
    return {};
  }
  int CountOf(const std::string& path) const {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
};

// One wallet runs through three purchases, so their order matters: the Hard mission uses up all
// the gold, which is what makes the Medium one unaffordable, while the coins are still whole for
// the replacement.
TEST_F(MissionPurchasesTest, CompletingForGoldAndReplacingForCoinsSendTheSpend) {
  auto token = std::make_shared<MissionPurchaseToken>();
  MissionModel& hard = Active(MissionDifficulty::Hard);
  ASSERT_TRUE(Run(purchases->CompleteMissionByPaying(token, hard)));
  EXPECT_TRUE(token->WasSuccessful);
  EXPECT_TRUE(hard.Completed());
  EXPECT_EQ(missions->Points(), 3);
  EXPECT_EQ(player->Gold().Amount(), 0);
  const std::string gold = BodyOf("/currency/spend");
  EXPECT_NE(gold.find("\"currency\":\"gold\""), std::string::npos) << gold;
  EXPECT_NE(gold.find("\"amount\":12"), std::string::npos) << gold;
  EXPECT_EQ(server.Player().gold, 0);

  // Not enough gold: nothing changes, nothing is sent.
  token = std::make_shared<MissionPurchaseToken>();
  // Completing it costs 9 gold and none is left. The request count staying at 1 shows that the
  // shortage is found before a spend is sent.
  MissionModel& medium = Active(MissionDifficulty::Medium);
  ASSERT_TRUE(Run(purchases->CompleteMissionByPaying(token, medium)));
  EXPECT_FALSE(token->WasSuccessful);
  EXPECT_FALSE(medium.Completed());
  EXPECT_EQ(CountOf("/currency/spend"), 1);

  token = std::make_shared<MissionPurchaseToken>();
  MissionModel& easy = Active(MissionDifficulty::Easy);
  // A count of 3 is below both Easy goals, 10 and 4, so the mission is still unfinished when it is
  // replaced.
  easy.SetCount(3);
  ASSERT_TRUE(Run(purchases->ReplaceMissionByPaying(token, easy)));
  EXPECT_TRUE(token->WasSuccessful);
  ASSERT_NE(token->NewReplacedMissionModel, nullptr);
  EXPECT_EQ(token->NewReplacedMissionModel, &Active(MissionDifficulty::Easy));
  EXPECT_EQ(token->NewReplacedMissionModel->Count(), 0);
  // 150 coins less the price of 100. The spend count of 2 is one request for gold and one for
  // coins.
  EXPECT_EQ(player->Coins().Amount(), 50);
  EXPECT_EQ(CountOf("/currency/spend"), 2);
  EXPECT_EQ(server.Player().coins, 50);
}

// The server answers the spend with status 400, yet the token reports success, the mission stays
// completed and the 12 gold stay spent: the purchase stands on the local payment and is not rolled
// back.
TEST_F(MissionPurchasesTest, ARefusalKeepsTheLocalPayment) {
  server.SetFault("/currency/spend", game_testing::GameFault{400, "{}"});
  auto token = std::make_shared<MissionPurchaseToken>();
  MissionModel& hard = Active(MissionDifficulty::Hard);
  ASSERT_TRUE(Run(purchases->CompleteMissionByPaying(token, hard)));
  EXPECT_TRUE(token->WasSuccessful);
  EXPECT_TRUE(hard.Completed());
  EXPECT_EQ(player->Gold().Amount(), 0);
}

// Without a connection no spend request goes out. The 100 coins show up as a delta of -100 in the
// merge call at the head of the queue, next to the local balance of 50.
TEST_F(MissionPurchasesTest, OfflineTheSpendIsTakenFromTheMergeDelta) {
  SetOnline(false);
  auto token = std::make_shared<MissionPurchaseToken>();
  ASSERT_TRUE(Run(purchases->ReplaceMissionByPaying(token, Active(MissionDifficulty::Easy))));
  EXPECT_TRUE(token->WasSuccessful);
  EXPECT_EQ(player->Coins().Amount(), 50);
  EXPECT_EQ(CountOf("/currency/spend"), 0);
  ASSERT_FALSE(backend->Queue().empty());
  // The cast gives null when the first queued call is of another kind, so the assertion below
  // fails cleanly before the delta is read.
  auto* merge = dynamic_cast<MergeCall*>(backend->Queue()[0]->Call.get());
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->CoinsDelta, -100);
}

}  // namespace
