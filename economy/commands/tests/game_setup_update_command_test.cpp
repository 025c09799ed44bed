/*
 * Runs the game set-up command against scripted server answers and checks what it changes in the
 * player, the update mode, the weekly tournament's end and the accepted terms. The fixture starts
 * the economy and installs fake terms, a test scripts the answer for /game/setup, and the command
 * is then stepped until its handle is done. An answer has to be in place before the command runs,
 * because the server hands out whatever handler was set last. The effects are read from the
 * fixture's shared services afterwards, so a second run within a test starts from what the first
 * one left.
 */
#include "economy/commands/game_setup_update_command.h"

#include "economy/commands/tests/economy_fixture.h"
#include "economy/commands/tests/setup_answers.h"
#include "economy/player/round_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/platform/player_prefs.h"
#include "shell/migration/native_client_migration.h"
#include "shell/neighbours/testing/fake_terms.h"
#include "shell/services/vyx_service.h"

using namespace economy_testing;

namespace {
struct GameSetupTest : EconomyTest {
  // Shared with the fake terms' factory, so the accepted version outlives VyxService::Cleanup and
  // a test can set it back by hand.
  std::shared_ptr<std::int64_t> acceptedTerms = std::make_shared<std::int64_t>(0);
  GameSetupTest() {
    Start();
    VyxService::SetTermsFactory(FakeTerms::Factory(acceptedTerms));
  }
  // The factory is set through a static call and would otherwise still serve this fixture's terms
  // to the tests that follow.
  ~GameSetupTest() override { VyxService::SetTermsFactory(nullptr); }
  void Answer(const std::string& body, int status = 200) {
    // The handler runs later, while the world is stepped, so it captures the status and body by
    // value.
    server.SetHandler("/game/setup", [=](const game_testing::GameRequest&) { return game_testing::GameAnswer{status, body}; });
  }
  std::shared_ptr<GameSetupUpdateCommand> RunSetup(TimeoutBehaviourType behaviour = TimeoutBehaviourType::Wait) {
    auto setup = factory.Get<GameSetupUpdateCommand>();
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(StepUntilDone(setup->ExecuteAsync(behaviour)));
    return setup;
  }
};
}  // namespace

TEST_F(GameSetupTest, answer_replaces_the_player_and_the_application_state) {
  // Set beforehand so that its absence after the run shows that a successful set-up clears it.
  engine::PlayerPrefs::Instance().SetInt("qmu_needs_be_sync", 1);
  SetupAnswer answer;
  Answer(answer.Text());
  auto setup = RunSetup();
  EXPECT_TRUE(setup->Successful);
  EXPECT_EQ(player->Level(), 12);
  EXPECT_EQ(player->Experience(), 250000);
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_EQ(player->Gold().Amount(), 40);
  EXPECT_EQ(player->Coins().Amount(), 2500);
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 4);
  EXPECT_EQ(updateChecker->UpdateMode, UpdateChecker::Mode::Force);
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("qmu_needs_be_sync"));
  ASSERT_EQ(weekly->ends.size(), 1u);
  // The answer's receive time plus the remaining hour.
  auto received = std::chrono::system_clock::time_point(std::chrono::seconds(t0));
  EXPECT_EQ(weekly->ends[0], received + std::chrono::hours(1));
}

TEST_F(GameSetupTest, missing_challenge_time_ends_the_weekly_tournament_at_the_receive_time) {
  SetupAnswer answer;
  // With no challenge time in the application set-up the remaining time counts as zero, so the end
  // falls exactly on t0.
  answer.applicationSetup = "{}";
  Answer(answer.Text());
  RunSetup();

  ASSERT_EQ(weekly->ends.size(), 1u);
  EXPECT_EQ(weekly->ends[0], std::chrono::system_clock::time_point(std::chrono::seconds(t0)));
}

TEST_F(GameSetupTest, error_or_malformed_record_changes_nothing) {
  // The set-up answer carries 3 lives, so a count still at 2 proves that nothing of a bad answer
  // was applied.
  Apply<UpdateLivesTransaction>(2);
  struct Case {
    int status;
    std::string body;
  };
  SetupAnswer noAverage;
  std::string malformed = noAverage.Text();
  // The quoted key is 15 characters long, 13 letters and underscore plus two quotes. Renaming it
  // leaves valid JSON with one required field missing, a different failure from the unparsable
  // body before it.
  malformed.replace(malformed.find("\"average_score\""), 15, "\"avg\"");
  for (const Case& c : {Case{500, "{}"}, Case{200, "not json"}, Case{200, malformed}}) {
    Answer(c.body, c.status);
    auto setup = factory.Get<GameSetupUpdateCommand>();
    auto handle = setup->ExecuteAsync(TimeoutBehaviourType::Wait);
    ASSERT_TRUE(StepUntilDone(handle)) << c.body;
    EXPECT_FALSE(setup->Successful) << c.body;
    EXPECT_EQ(player->Lives().Amount(), 2) << c.body;
    EXPECT_TRUE(weekly->ends.empty()) << c.body;
  }
  EXPECT_TRUE(Logged("Error calling /game/setup: "));
}

TEST_F(GameSetupTest, terms_step_stores_a_newer_server_version_or_reports_a_local_acceptance) {
  SetupAnswer answer;
  answer.applicationSetup = R"({"terms_accepted_version":2,"terms_secret":"s3cret"})";
  Answer(answer.Text());
  // The server's version 2 is above the device's 0, so it is stored locally and there is nothing
  // to report back.
  RunSetup();
  EXPECT_TRUE(VyxService::GetTerms().HasAccepted(2));
  EXPECT_TRUE(BodyOf("/terms").empty());

  // The device keeps the accepted version; start over from one accepted locally only.
  *acceptedTerms = 0;
  VyxService::Cleanup();
  VyxService::GetTerms().SaveVersion(1);
  answer.applicationSetup = R"({"terms_accepted_version":0,"terms_secret":"s3cret"})";
  Answer(answer.Text());
  RunSetup();
  // The report is waited for separately, since the finished set-up does not prove that it has
  // already gone out.
  ASSERT_TRUE(StepUntil([&] { return !BodyOf("/terms").empty(); }));
  EXPECT_NE(BodyOf("/terms").find("\"secret\":\"s3cret\",\"version\":1"), std::string::npos) << BodyOf("/terms");
  // The secret belongs in the request body but must not turn up in the log.
  EXPECT_FALSE(Logged("s3cret"));

  // Accepted here but no secret: nothing is sent.
  answer.applicationSetup = R"({"terms_accepted_version":0})";
  Answer(answer.Text());
  std::size_t before = server.RequestCount();
  RunSetup();
  // The extra frames give a stray terms request time to show; the one request allowed is the
  // set-up itself.
  world.StepFrames(10);
  EXPECT_EQ(server.RequestCount(), before + 1);
}
