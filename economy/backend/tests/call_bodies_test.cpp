/*
 * Pins down the wire format of the calls: the path and exact body each one sends, the values its
 * constructor refuses, and how answers turn into records. The first test sends real requests
 * through the queue and compares the text the server received, so member order and spelling count.
 * The other tests need no server: they build calls directly, put an answer into them with
 * SetResponse and then parse it.
 */
#include <gtest/gtest.h>

#include "economy/backend/economy_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/tests/backend_fixture.h"
#include "engine/runtime/exceptions.h"

namespace {

TEST_F(BackendTest, every_call_sends_its_exact_body_to_its_path_signed) {
  // Only the last two of these appear in the expected used_boosts, as "bomb" and "color";
  // MightySplash leaves no entry in the body.
  const std::vector<BoostType> boosts{BoostType::MightySplash(), BoostType::MysticBomb(), BoostType::ColorSplash()};
  struct Case {
    std::shared_ptr<BackendCall> call;
    const char* path;
    std::string members;  // after the two ids
  };
  const std::vector<Case> cases = {
      {std::make_shared<GameSetupCall>(), "/game/setup", ""},
      {std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, false), "/game/start_round",
       R"(,"tutorial_round":true,"used_boosts":["bomb","color"])"},
      {std::make_shared<GlobalTournamentStartOfRoundCall>(nullptr), "/gt/start_round",
       R"(,"tutorial_round":false,"used_boosts":[])"},
      {std::make_shared<GetLifeCall>(2), "/game/get_life", R"(,"lives":2)"},
      {std::make_shared<BuyBoostCall>(BoostBaseType::SuperCube, 10, ResourceType::Gold), "/game/buy_boost",
       R"(,"item_type":"sort","packet":"single_buy")"},
      {std::make_shared<BuyLifeCall>(12, 5), "/game/use_currency", R"(,"cash_spent":12,"amount_bought":5)"},
      {std::make_shared<MissionCurrencySpendCall>(ResourceType::Coins, 40), "/currency/spend",
       R"(,"currency":"coins","amount":40)"},
      {std::make_shared<MergeUserCall>("dev-1"), "/ios/merge_accounts", R"(,"local_user_id":"dev-1")"},
      {std::make_shared<TermsCall>(std::nullopt, 3), "/terms", R"(,"secret":null,"version":3)"},
      {std::make_shared<PayingUserCall>(), "/transactions/paying_user", ""},
      {std::make_shared<EventsCall>(), "/events", ""},
      {std::make_shared<MergeCall>(), "/ios/merge_gamestate",
       R"(,"level":0,"xp":0,"lifes_delta":0,"coins_delta":0,"gold_delta":0,"rounds_played":0,)"
       R"("bomb_boosts_delta":0,"time_boosts_delta":0,"color_boosts_delta":0,"sort_boosts_delta":0,)"
       R"("hole_boosts_delta":0,"highscore":0,"gt_score":0,"tb_battle_id":null,"tb_score":0,"tb_boosts_used":0,)"
       R"("tb_rounds_played":0)"},
  };
  Start();
  std::vector<std::shared_ptr<bool>> done;
  for (const auto& c : cases) done.push_back(Queue(c.call));
  // Calls finish in queue order, so the last flag being set means the ones before it are done too.
  ASSERT_TRUE(StepUntil([&] { return *done.back(); }));
  auto requests = server.Requests();
  // This has to stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(requests.size(), cases.size());
  // No social user id is set here, so the device id fills both places. For a device id D,
  // GetLifeCall(2) must send {"user_id":"D","device_id":"D","lives":2}.
  const std::string ids = R"({"user_id":")" + backend->GetDeviceId() + R"(","device_id":")" + backend->GetDeviceId() + "\"";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(requests[i].path, cases[i].path);
    EXPECT_EQ(requests[i].body, ids + cases[i].members + "}") << cases[i].path;
    EXPECT_TRUE(requests[i].verified) << cases[i].path << ": " << requests[i].rejection;
  }
}

// The refusal has to come from the constructor, before a call that has no valid body can reach the
// queue.
TEST(BackendCalls, constructors_refuse_kinds_and_currencies_without_a_wire_word) {
  try {
    BuyBoostCall(BoostBaseType::Lucky, 1, ResourceType::Gold);
    // Reached only if the constructor did not throw.
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "boostBaseType");
    EXPECT_NE(std::string(e.what()).find("Lucky"), std::string::npos);
  }
  try {
    MissionCurrencySpendCall(ResourceType::Xp, 1);
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "currency");
  }
}

TEST(BackendCalls, answers_parse_by_wire_name_and_errors_refuse_to_parse) {
  // Puts an answer into a call without a server. Text that yields no JSON node leaves JsonObject
  // null, which makes the call an error even with status 200.
  auto answer = [](BackendCall& call, const char* text) {
    BackendResponseData r;
    r.ResponseCode = 200;
    if (auto node = JSON::Deserialize(text)) r.JsonObject = std::shared_ptr<JSONNode>(std::move(node));
    call.SetResponse(std::move(r));
  };
  WeeklyTournamentStartOfRoundCall start(nullptr, true);
  // Covers three rules at once: a wire name may differ from the field's name, an unknown member is
  // ignored, and a missing one such as the bomb boosts reads as 0.
  answer(start, R"({"gamestate":{"lifes":4,"sort_boosts":2,"unknown":1}})");
  auto state = start.ParseResponse();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Lives, 4);
  EXPECT_EQ(state->SuperCubeBoosts, 2);
  EXPECT_EQ(state->BombBoosts, 0);
  // Without a gamestate member there is no error, just an empty result.
  answer(start, R"({"other":1})");
  EXPECT_FALSE(start.ParseResponse());

  MergeCall merge;
  // The xp value is above 2,147,483,647, so it would not survive a 32-bit field.
  answer(merge, R"({"gamestate":{"xp":6000000000,"lifes":3}})");
  auto gs = merge.ParseResponse();
  EXPECT_EQ(gs.CurrentXp, 6'000'000'000);
  EXPECT_EQ(gs.CurrentLives, 3);
  // Unlike the start of round state, this record keeps a missing member apart from zero.
  EXPECT_FALSE(gs.CurrentGold);

  PayingUserCall paying;
  answer(paying, R"({"result":true,"last_transaction_in":99})");
  EXPECT_TRUE(paying.ParseResponse().IsPayingUser);
  EXPECT_EQ(paying.ParseResponse().LastTransactionTimestamp, 99);

  answer(paying, "");
  // The lambda copies the message into a string so that it outlives the handler; an empty string
  // would mean that nothing was thrown.
  EXPECT_STREQ([&] {
    try {
      paying.ParseResponse();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  }().c_str(), "Response cannot be parsed. Error has been found!");
  answer(merge, "");
  EXPECT_THROW(merge.ParseResponse(), BackendResponseException);
  // This call was never answered, which counts as an error as well.
  MergeUserCall user;
  try {
    user.ParseResponse();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Response can't be parsed if errors are present");
  }
}

}  // namespace
