// The player's route on the real application, in portrait and landscape: a new player from
// the launch through the tutorial, the main menu's tabs and buttons, rounds, the pause menu
// and the quit; then the same data root launched again as a returning player. The steps are
// in player_route.cpp, the checks after each in player_tour.cpp. With GAME_SHOTS_DIR set,
// every step's screenshot is written there. Two more launches play the same player online
// against loopback servers.
#include <gtest/gtest.h>

#include <optional>

#include "app/tests/player_tour.h"
#include "economy/commands/tests/setup_answers.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/screen.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tools/game_server/game_server.h"
#include "tools/social_server/social_server.h"
#include "tournaments/overview/all_tournaments_root.h"

namespace {

// The online launch's loopback services: the game server (whose account of the player
// stands at level 13, played on another device) and the social network (the player's dozen
// friends with pictures, three requests in the inbox).
struct OnlineServices {
  static constexpr const char* Me = "1002";
  game_testing::GameServer game;
  social_testing::SocialServer social{false};
  ScopedVariable url{"GAME_BACKEND_URL", game.BaseUrl()};
  ScopedVariable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
  ScopedVariable graph{"GAME_SOCIAL_GRAPH_URL", social.BaseUrl()};
  ScopedVariable token{"GAME_SOCIAL_ACCESS_TOKEN", "token-me"};
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};

  OnlineServices() {
    game_testing::ServerPlayer player = game.Player();
    player.level = 13;
    player.lives = 7;  // the offline launches' rounds, merged at the start, leave none
    player.gold = 40;
    player.events.clear();  // no timed event asks for its tutorial on the way
    static const char* names[] = {"Ann Sender", "Bea Asker", "Carlos Ruiz", "Dana Kowalski-Brzęczyszczykiewicz",
                                  "Eve", "Farid", "Grace Hopper", "Hiro Tanaka", "Ines",
                                  "Jonas Maximilian Wolfgang Müller", "Kim", "Lena"};
    social_testing::SocialUser me{Me, "Me Myself", "Me", "Myself"};
    for (int i = 0; i < 12; ++i) {
      const std::string id = std::to_string(2001 + i);
      social_testing::SocialUser user{id, names[i], names[i], ""};
      user.picture = social_testing::SolidPng(64, 64, static_cast<std::uint8_t>(40 + 17 * i),
                                              static_cast<std::uint8_t>(200 - 13 * i), 160);
      social.AddUser(user);
      me.friends.push_back(id);
      player.friendWeekScores[id] = 500 + 100 * i;
    }
    social.AddUser(me);
    social.AddToken("token-me", Me);
    social.AddAppRequest(Me, "2001", "send_life:lives:1:5:");
    social.AddAppRequest(Me, "2002", "ask_life:lives:1:5:");
    social.AddAppRequest(Me, "2004", "send_life_response:lives:1:5:");
    game.SetPlayer(player);
    game.SetHandler("/game/setup", [this](const game_testing::GameRequest&) {
      const game_testing::ServerPlayer now = game.Player();
      economy_testing::SetupAnswer answer;
      answer.level = now.level;
      answer.lives = now.lives;
      answer.gold = now.gold;
      answer.coins = now.coins;
      answer.applicationSetup = R"({"remaining_challenge_time":"3600"})";
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  // What the route left at the servers: the refill taken by the game server, the friends
  // asked through the social network.
  void CheckWhatTheRouteSent() const {
    int refills = 0;
    for (const auto& r : game.Requests())
      if (r.path == "/game/use_currency") {
        ++refills;
        EXPECT_TRUE(r.verified) << r.rejection;
        EXPECT_EQ(r.status, 200);
      }
    EXPECT_EQ(refills, 1);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(social.AppRequestDataFor(std::to_string(2001 + i)).size(), 1u) << "friend " << 2001 + i << " asked once";
  }
};

struct ScreensTourTest : ::testing::TestWithParam<bool> {
  engine::TempDataRoot dataRoot;
  // No traffic beyond loopback: every host the game would reach is a closed local port, and
  // the analytics go to a loopback collector.
  ScopedVariable backend{"GAME_BACKEND_URL", "http://127.0.0.1:9"};
  AnalyticsCollector analytics{dataRoot.Path()};
  ScopedVariable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable api{"GAME_VYX_API_HOST", "127.0.0.1:9"};
  ScopedVariable fallback{"GAME_VYX_FALLBACK_HOST", "127.0.0.1:9"};
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};

  // The payment steps the collector received, as "<step> <flow>", in order.
  std::vector<std::string> PaymentSteps() const {
    auto parameter = [](const std::string& target, const std::string& name) {
      const auto at = target.find(name + "=");
      if (at == std::string::npos) return std::string();
      const auto from = at + name.size() + 1;
      return target.substr(from, target.find('&', from) - from);
    };
    std::vector<std::string> steps;
    for (const std::string& target : analytics.collector.Targets())
      if (target.find("/payment_details/") != std::string::npos)
        steps.push_back(parameter(target, "step") + " " + parameter(target, "flow"));
    return steps;
  }

  // One launch of the game: a world of its own over the same data root.
  void Play(const std::vector<TourStep>& route) {
    engine::TestWorld world;
    const bool landscape = GetParam();
    // The window's shape: the issue's sizes, and the screen format the game keeps for it.
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(489, 870);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
        landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
    // What the board engine keeps process-wide from a round of an earlier launch.
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    AllTournamentsRoot::ResetLastActiveTournamentMode();  // the process-wide last tournament shown
    PrepareLaunch();
    {
      PlayerTour tour(world, landscape ? "landscape" : "portrait");
      tour.Run(route);
    }
    EndLaunch();
  }
};

TEST_P(ScreensTourTest, a_new_player_and_then_a_returning_one_find_every_screen_usable) {
  Play(NewPlayerRoute());
  if (HasFailure()) return;
  Play(ReturningPlayerRoute());
  if (HasFailure()) return;
  OnlineServices services;
  Play(OnlinePlayerRoute());
  if (HasFailure()) return;
  Play(OnlinePlayerAgainRoute());
  if (HasFailure()) return;
  services.CheckWhatTheRouteSent();
  // The payment flows at the analytics collector: the coins bought offline (cancelled on
  // the store first: the flow ends there), the gold shop opened short of gold, the sale
  // opened once from the weekly page's cell, and online the gold shop opened and its
  // package bought.
  EXPECT_EQ(PaymentSteps(), (std::vector<std::string>{"openshop coins", "buyclicked coins", "storepurchasecancelled coins",
                                                       "openshop gold", "openshop sale", "openshop gold",
                                                       "buyclicked gold"}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreensTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
