/*
 * Covers buying boosts and lives, granting free boosts and converting rewards into deltas. A
 * purchase first checks the local wallet, then pays and adds the goods at once, and afterwards
 * settles with the server, whose counts replace the local ones. The tests set the local wallet and
 * the server's player apart on purpose, so that the final number shows which side it came from.
 * Refusals, server errors and being offline each leave a different mix of local state, log lines
 * and queued calls.
 */
#include "economy/commands/purchase_commands.h"

#include "economy/commands/rewards_delta_helper.h"
#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"

using namespace economy_testing;

namespace {
struct PurchaseTest : EconomyTest {
  std::shared_ptr<GrantFreeBoosts> freeBoosts = std::make_shared<GrantFreeBoosts>();
  PurchaseTest() {
    injector.Bind<IGrantFreeBoostsOperation>(freeBoosts);
    Start();
  }
  // Gives all five boosts the same stock and fixes the lives at 1, which is the base for the life
  // counts expected below.
  void SetWallet(std::int32_t coins, std::int32_t gold, std::int32_t stocks) {
    UpdateFromGameStateTransaction::GameState state;
    state.Coins = coins;
    state.Gold = gold;
    state.Lives = 1;
    state.Bombs = state.Time = state.ColorSplash = state.BlackHoles = state.SuperCubes = stocks;
    Apply<UpdateFromGameStateTransaction>(state, "test");
  }
  // With wait set to false the command is returned before the world is stepped, so a test can see
  // the local effect ahead of the server's answer.
  std::shared_ptr<BuyBoostAsyncCommand> Buy(BoostBaseType boost, bool wait = true) {
    auto command = factory.Get<BuyBoostAsyncCommand>();
    auto handle = command->BuyBoost(TournamentMode::Weekly, boost);
    if (wait) {
      EXPECT_TRUE(StepUntilDone(handle));
    }
    return command;
  }
};
}  // namespace

TEST_F(PurchaseTest, boost_purchase_pays_at_once_and_takes_the_servers_stocks) {
  SetWallet(1000, 10, 1);
  auto serverPlayer = server.Player();
  serverPlayer.boosts["color"] = 2;  // the server's own count wins
  server.SetPlayer(serverPlayer);
  auto command = Buy(BoostBaseType::ColorSplash, false);
  // Before any step 800 of the 1000 coins are gone and the stock has gone from 1 to 2.
  EXPECT_EQ(player->Coins().Amount(), 200);
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 2);
  ASSERT_TRUE(StepUntil([&] { return command->Successful; }));
  // The server adds the bought unit to its own 2, and that 3 replaces the local 2.
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 3);
  EXPECT_EQ(player->Coins().Amount(), 200);
  EXPECT_TRUE(telemetry->Has("spent Coins Weekly 800"));
  EXPECT_TRUE(telemetry->Has("spend boost ColorSplash 1 Coins 800"));
}

TEST_F(PurchaseTest, boost_purchase_without_the_price_changes_and_sends_nothing) {
  SetWallet(999, 10, 1);
  auto command = Buy(BoostBaseType::MysticBomb);
  EXPECT_FALSE(command->Successful);
  EXPECT_EQ(player->Coins().Amount(), 999);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  // Both checks are needed: an empty queue shows that nothing waits to be sent later, the request
  // count that nothing went out already.
  EXPECT_TRUE(backend->Queue().empty());
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(PurchaseTest, refused_boost_purchase_takes_the_unit_back_and_resynchronises) {
  SetWallet(100, 10, 1);
  server.SetFault("/game/buy_boost", game_testing::GameFault{400, "{}"});
  auto command = Buy(BoostBaseType::TimeBonus);
  EXPECT_FALSE(command->Successful);
  // The stock went from 1 to 2 on purchase and the refusal takes that unit away again.
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 1);
  EXPECT_EQ(player->Gold().Amount(), 5);  // the price only comes back with the set-up
  EXPECT_TRUE(Logged("No enough remote resources for buying boost! TimeBonus"));
  ASSERT_TRUE(StepUntilQueueEmpty());
  // The order matters: the set-up call that brings the server's state back follows the refused
  // purchase.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/game/buy_boost", "/game/setup"}));
}

TEST_F(PurchaseTest, offline_boost_purchase_stands_and_is_merged) {
  SetWallet(100, 10, 1);
  SetOnline(false);
  auto command = Buy(BoostBaseType::SuperCube);
  // Successful speaks for the server's consent, so it stays false although the purchase stands
  // locally: 7 of the 10 gold are spent and the stock is 2.
  EXPECT_FALSE(command->Successful);
  EXPECT_EQ(player->Gold().Amount(), 3);
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 2);
  ASSERT_EQ(backend->Queue().size(), 1u);
  // What waits for the connection is a merge of the whole game state, not the single purchase.
  EXPECT_EQ(backend->Queue()[0]->Call->BasePath(), "/ios/merge_gamestate");
}

TEST_F(PurchaseTest, lives_cost_three_gold_and_take_the_servers_count) {
  // One gold short of the price.
  SetWallet(0, 2, 0);
  auto poor = factory.Get<BuyLifeAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(poor->ExecuteAsync()));
  EXPECT_FALSE(poor->Successful);
  EXPECT_EQ(player->Lives().Amount(), 1);
  EXPECT_EQ(server.RequestCount(), 0u);

  SetWallet(0, 3, 0);
  auto serverPlayer = server.Player();
  serverPlayer.gold = 3;
  // The server starts from 0 lives and the player from 1, so the two sides disagree after the
  // purchase.
  serverPlayer.lives = 0;
  server.SetPlayer(serverPlayer);
  auto buy = factory.Get<BuyLifeAsyncCommand>();
  auto handle = buy->ExecuteAsync();
  EXPECT_EQ(player->Gold().Amount(), 0);
  // Locally 1 life plus the 5 bought makes 6; once the answer is in, the server's 0 plus 5 wins
  // and the count drops to 5.
  EXPECT_EQ(player->Lives().Amount(), 6);
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_TRUE(buy->Successful);
  EXPECT_EQ(player->Lives().Amount(), 5);
  EXPECT_TRUE(telemetry->Has("spend life life 5 Gold 3"));

  // A refusal keeps the local purchase and only warns.
  SetWallet(0, 3, 0);
  server.SetFault("/game/use_currency", game_testing::GameFault{400, "{}"});
  auto refused = factory.Get<BuyLifeAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(refused->ExecuteAsync()));
  EXPECT_FALSE(refused->Successful);
  EXPECT_EQ(player->Lives().Amount(), 6);
  EXPECT_TRUE(Logged("No enough remote resources for buying lives! "));
}

TEST_F(PurchaseTest, free_boosts_grant_and_send_only_the_boosts) {
  SetWallet(10, 0, 0);
  auto command = factory.Get<GrantFreeBoostsAsyncCommand>();
  auto routine = command->Run({{RewardType::Bomb, 3}, {RewardType::Coins, 10}});
  // Run gives back a bare routine, which the runner has to start before there is a handle to wait
  // for.
  ASSERT_TRUE(StepUntilDone(runner->StartRoutine(routine)));
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 3);
  // The 10 coins in the reward list are left out, or the wallet would now hold 20.
  EXPECT_EQ(player->Coins().Amount(), 10);
  EXPECT_EQ(funnel->steps, std::vector<std::string>{"free gift"});
  EXPECT_NE(BodyOf("/missions/eor").find("\"rewards\":{\"bomb\":3}"), std::string::npos) << BodyOf("/missions/eor");

  // A failed call does not undo the gift: the time boost is still granted and the error is just
  // logged.
  server.SetFault("/missions/eor", game_testing::GameFault{500, "{}"});
  ASSERT_TRUE(StepUntilDone(runner->StartRoutine(command->Run({{RewardType::Time, 1}}))));
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 1);
  EXPECT_TRUE(Logged("Grant free boosts: Error sending backend call."));
}

TEST_F(PurchaseTest, reward_maps_and_deltas_convert_by_kind) {
  auto delta = RewardsDeltaHelper::GetRewardsDeltaByRewardTypeDictionary(
      {{RewardType::Color, 2}, {RewardType::EnhancedColor, 3}, {RewardType::DoubleXp, 600}, {RewardType::None, 1}});
  RewardsDelta expected;
  // Plain and enhanced colour add up to 2 + 3 = 5 of the same boost; the timed DoubleXp and None
  // leave no trace in the delta.
  expected.ColorBoostsDelta = 5;
  EXPECT_EQ(delta, expected);

  RewardsDelta goldAndSpins;
  goldAndSpins.GoldDelta = 50;
  goldAndSpins.WoodSpinDelta = 2;
  auto entries = RewardsDeltaHelper::GetRewardResourceDataEntries(*player, goldAndSpins);
  // The wheel spins get no entry of their own, so gold is the one row that remains.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Key, "gold");
  EXPECT_EQ(entries[0].Delta, 50);
  // The entry has to point at the player's own gold rather than at a copy, hence the comparison of
  // addresses.
  EXPECT_EQ(entries[0].MainPlayerResourceData, &player->Gold());
}
