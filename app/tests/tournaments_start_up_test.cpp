// The game's start-up against the loopback game server: once the subsystems are up, the
// full synchronisation runs the game set-up and refreshes the tournament models from the
// server (the league always; the battle here through its test group that needs no
// social login; the weekly tournament needs friends, which the offline social layer lacks).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/tests/start_up_fixture.h"
#include "engine/core/scene_manager.h"
#include "app/application_launcher.h"
#include "economy/commands/tests/setup_answers.h"
#include "tools/game_server/game_server.h"

namespace {

struct TournamentsStartUpTest : ::testing::Test, StartUpFixture {
  game_testing::GameServer server;
  ScopedVariable url{"GAME_BACKEND_URL", server.BaseUrl()};
  ScopedVariable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};

  TournamentsStartUpTest() {
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
      answer.applicationSetup = R"({"remaining_challenge_time":"3600","test_configuration":"u_tb_no_facebook_2=b"})";
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }
  bool Asked(const std::string& path) const {
    auto requests = server.Requests();
    return std::any_of(requests.begin(), requests.end(), [&](const auto& r) { return r.path == path; });
  }
};

TEST_F(TournamentsStartUpTest, the_full_synchronisation_refreshes_the_tournaments_from_the_server) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  const bool asked = StepUntilInRealTime([&] { return Asked("/gt/setup") && Asked("/tb/setup"); }, 20,
                                         std::chrono::milliseconds(1));
  auto requests = server.Requests();
  std::string seen;
  for (const auto& r : requests) seen += r.path + " " + std::to_string(r.status) + " " + r.rejection + "; ";
  ASSERT_TRUE(asked) << seen;
  std::vector<std::string> paths;
  for (const auto& r : requests) {
    paths.push_back(r.path);
    EXPECT_TRUE(r.verified) << r.path << ": " << r.rejection;
  }
  auto setup = std::find(paths.begin(), paths.end(), "/game/setup");
  auto league = std::find(paths.begin(), paths.end(), "/gt/setup");
  auto battle = std::find(paths.begin(), paths.end(), "/tb/setup");
  ASSERT_NE(setup, paths.end());
  EXPECT_LT(setup, league);
  EXPECT_LT(league, battle);
}

}  // namespace
