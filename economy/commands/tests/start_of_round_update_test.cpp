/*
 * Checks what starting a round does on the device and which calls it sends. StartRound() runs the
 * command's first step at once: lives and boosts change locally and the calls are queued before
 * anything is sent. Stepping the world then delivers the calls, and the server's answer replaces
 * the local numbers. The tests follow that path for full lives, for the different tournament
 * modes, for incomplete or failed answers and for an unknown mode.
 */
#include "economy/commands/start_of_round_update.h"

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"

using namespace economy_testing;

namespace {
struct StartOfRoundTest : EconomyTest {
  StartOfRoundTest() { Start(); }

  // Changes the device only. A test whose result depends on the server's lives has to set those
  // itself, as the first one does.
  void SetPlayer(std::int32_t level, std::int32_t lives) {
    UpdateFromGameStateTransaction::GameState state;
    state.Level = level;
    state.Lives = lives;
    state.Bombs = state.Time = state.ColorSplash = state.BlackHoles = state.SuperCubes = 3;
    Apply<UpdateFromGameStateTransaction>(state, "test");
  }
  std::shared_ptr<engine::RoutineHandle> StartRound(TournamentMode mode, std::vector<BoostType> boosts) {
    auto command = factory.Get<StartOfRoundUpdate>();
    return command->StartCoroutine(command->Run(mode, std::move(boosts)));
  }
};
}  // namespace

TEST_F(StartOfRoundTest, full_lives_queue_the_life_call_before_the_start_call) {
  SetPlayer(5, 5);
  auto serverPlayer = server.Player();
  // Five lives count as full on both sides here; with 4 lives no life call goes out, as the next
  // test checks.
  serverPlayer.lives = 5;
  server.SetPlayer(serverPlayer);
  auto handle = StartRound(TournamentMode::Weekly, {BoostType::MysticBomb(), BoostType::BlackHoleBinary()});
  // The local change is there before anything was sent.
  EXPECT_EQ(player->Lives().Amount(), 4);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 2);
  EXPECT_EQ(player->GetBoost(BoostBaseType::BlackHole).Amount(), 2);
  ASSERT_EQ(backend->Queue().size(), 2u);
  EXPECT_EQ(backend->Queue()[0]->Call->BasePath(), "/game/get_life");
  EXPECT_EQ(backend->Queue()[1]->Call->BasePath(), "/game/start_round");
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/game/get_life", "/game/start_round"}));
  EXPECT_NE(BodyOf("/game/start_round").find("\"tutorial_round\":false,\"used_boosts\":[\"bomb\",\"hole\"]"),
            std::string::npos)
      << BodyOf("/game/start_round");
  // The server's stocks: 3 less one each for bomb and hole.
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 2);
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 3);
  EXPECT_EQ(player->Lives().Amount(), 4);
  EXPECT_EQ(interstitials->loads, 1);
  EXPECT_EQ(funnel->steps, std::vector<std::string>{"start 5"});
  EXPECT_EQ(telemetry->events, (std::vector<std::string>{"round Weekly", "SoR Weekly", "spent boost MysticBomb Weekly",
                                                         "boost MysticBomb", "spent boost BlackHole Weekly",
                                                         "boost BlackHole"}));
}

TEST_F(StartOfRoundTest, lives_flag_and_call_follow_the_tournament_mode) {
  struct Case {
    TournamentMode mode;
    std::int32_t level;
    const char* path;
    bool livesSent;
  };
  // Level 1: life consumption still locked.
  for (const Case& c : {Case{TournamentMode::Weekly, 1, "/game/start_round", false},
                        Case{TournamentMode::Weekly, 2, "/game/start_round", true},
                        Case{TournamentMode::TeamBattle, 1, "/game/start_round", true},
                        Case{TournamentMode::GlobalTournament, 1, "/gt/start_round", true}}) {
    SetPlayer(c.level, 4);
    std::size_t before = server.RequestCount();
    ASSERT_TRUE(StepUntilDone(StartRound(c.mode, {})));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), before + 1) << "no life call with 4 lives";
    EXPECT_EQ(requests.back().path, c.path);
    bool tutorial = requests.back().body.find("\"tutorial_round\":true") != std::string::npos;
    EXPECT_EQ(tutorial, !c.livesSent) << engine::EnumName(c.mode);
  }
  // Locally, the round before life consumption took no life.
  SetPlayer(1, 4);
  // Lives are read before any stepping, because the answer would overwrite them with the server's
  // count.
  auto handle = StartRound(TournamentMode::TeamBattle, {});
  EXPECT_EQ(player->Lives().Amount(), 4);
  ASSERT_TRUE(StepUntilDone(handle));
}

TEST_F(StartOfRoundTest, answer_members_missing_count_as_zero_and_a_missing_state_changes_nothing) {
  SetPlayer(5, 4);
  // The stock of 3 super cubes drops to 0 because the state is present but lacks that member. In
  // the next case the whole state is missing, so the local 3 stay.
  server.SetFault("/game/start_round", game_testing::GameFault{200, R"({"gamestate":{"lifes":3,"bomb_boosts":1}})"});
  ASSERT_TRUE(StepUntilDone(StartRound(TournamentMode::Weekly, {})));
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 0);
  EXPECT_EQ(interstitials->loads, 1);

  SetPlayer(5, 4);
  server.SetFault("/game/start_round", game_testing::GameFault{200, "{}"});
  ASSERT_TRUE(StepUntilDone(StartRound(TournamentMode::Weekly, {})));
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 3);
  EXPECT_EQ(interstitials->loads, 2);

  server.SetFault("/game/start_round", game_testing::GameFault{500, "{}"});
  ASSERT_TRUE(StepUntilDone(StartRound(TournamentMode::Weekly, {})));
  // SetPlayer() is not called again, so this round takes the 3 lives left over down to 2. The
  // error neither gives the life back nor loads an interstitial.
  EXPECT_EQ(player->Lives().Amount(), 2);
  EXPECT_EQ(interstitials->loads, 2);
}

TEST_F(StartOfRoundTest, unknown_tournament_mode_faults_after_the_local_change) {
  SetPlayer(5, 4);
  // Count is no real mode, so no call can be chosen for it. The fault comes in the first step,
  // after the life went from 4 to 3, and nothing is queued.
  auto handle = StartRound(TournamentMode::Count, {});
  EXPECT_TRUE(handle->IsFaulted());
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_TRUE(backend->Queue().empty());
}
