/*
 * Checks that the lives command sends the wanted amount and then takes over the server's count, be
 * it lower or higher than the local one, while an unusable answer leaves the local count alone.
 */
#include "economy/commands/get_lives_command.h"

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"

using namespace economy_testing;

namespace {
struct GetLivesTest : EconomyTest {
  GetLivesTest() { Start(); }
  void RunLives(std::int32_t amount) {
    ASSERT_TRUE(StepUntilDone(factory.Get<GetLivesCommand>()->ExecuteAsync(amount)));
  }
};
}  // namespace

TEST_F(GetLivesTest, server_count_replaces_the_local_lives_both_ways) {
  auto serverPlayer = server.Player();
  serverPlayer.lives = 2;
  server.SetPlayer(serverPlayer);
  Apply<UpdateLivesTransaction>(4);
  RunLives(0);
  EXPECT_EQ(player->Lives().Amount(), 2);
  EXPECT_TRUE(Logged("[MainPlayer] Lives: 4 Backend: 2"));
  EXPECT_TRUE(Logged("Downgrade Lives (from GetLife)"));
  EXPECT_NE(BodyOf("/game/get_life").find("\"lives\":0"), std::string::npos);

  // The server still holds 2 lives, so asking for 3 gives 5, this time above the local count.
  RunLives(3);
  EXPECT_EQ(player->Lives().Amount(), 5);
}

TEST_F(GetLivesTest, error_or_answer_without_lives_keeps_the_local_count) {
  Apply<UpdateLivesTransaction>(4);
  // Covers a failed call, an empty answer and a game state that lacks the lives.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
           {500, "{}"}, {200, "{}"}, {200, R"({"gamestate":{}})"}}) {
    server.SetFault("/game/get_life", game_testing::GameFault{status, body});
    RunLives(0);
    EXPECT_EQ(player->Lives().Amount(), 4) << body;
  }
}
