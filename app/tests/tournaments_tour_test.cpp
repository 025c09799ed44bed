// The league and the team battle on the real application, in portrait and landscape: a
// player the loopback game server knows at level 20, signed in to the loopback social
// network, placed in a running league and on a running team battle with friends, opens
// them from the main menu (on its second launch, signed in from the start). With GAME_SHOTS_DIR set, every step's screenshot is written there.
#include <gtest/gtest.h>

#include "app/tests/player_tour.h"
#include "app/tests/start_up_fixture.h"
#include "economy/commands/tests/setup_answers.h"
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

std::vector<TourStep> RunningTournamentsFirstLaunch();
std::vector<TourStep> RunningTournamentsRoute();

namespace {

struct TournamentsTourTest : ::testing::TestWithParam<bool> {
  engine::TempDataRoot dataRoot;
  game_testing::GameServer server;
  ScopedVariable url{"GAME_BACKEND_URL", server.BaseUrl()};
  ScopedVariable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
  social_testing::SocialServer social{false};
  ScopedVariable graph{"GAME_SOCIAL_GRAPH_URL", social.BaseUrl()};
  ScopedVariable token{"GAME_SOCIAL_ACCESS_TOKEN", "token-me"};
  ScopedVariable analytics{"GAME_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable api{"GAME_VYX_API_HOST", "127.0.0.1:9"};
  ScopedVariable fallback{"GAME_VYX_FALLBACK_HOST", "127.0.0.1:9"};
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};

  TournamentsTourTest() {
    // The league's opponents and both teams are the player's friends, with pictures.
    social_testing::SocialUser me{"1002", "Me Myself", "Me", "Myself"};
    static const char* names[] = {"Anna", "Ben", "Chen", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo"};
    for (int i = 0; i < 9; ++i) {
      social_testing::SocialUser user{std::to_string(3001 + i), names[i], names[i], ""};
      user.picture = social_testing::SolidPng(64, 64, static_cast<std::uint8_t>(60 + 20 * i),
                                              static_cast<std::uint8_t>(180 - 15 * i), 150);
      social.AddUser(user);
      me.friends.push_back(user.id);
    }
    social.AddUser(me);
    social.AddToken("token-me", me.id);

    game_testing::ServerPlayer player = server.Player();
    player.level = 20;
    player.events.clear();  // no timed event asks for its tutorial on the way
    player.leagueScore = 1500;
    player.leagueOpponents = {{"3001", 2400, "SE", "av3"}, {"3002", 1800, "US", "av1"},
                              {"3003", 900, "JP", "default"}, {"3004", 300, "BR", "av5"}};
    player.battleScore = 700;
    player.blueUsers = {{"3005", 1200, 2, 1, 1}, {"3006", 400}};
    player.redUsers = {{"3007", 1500, 1, 0, 1}, {"3008", 900}, {"3009", 200}};
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
      answer.applicationSetup = R"({"remaining_challenge_time":"3600"})";
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  void Play(const std::vector<TourStep>& route) {
    engine::TestWorld world;
    const bool landscape = GetParam();
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(489, 870);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
        landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    AllTournamentsRoot::ResetLastActiveTournamentMode();
    PrepareLaunch();
    {
      PlayerTour tour(world, landscape ? "landscape" : "portrait");
      tour.Run(route);
    }
    EndLaunch();
  }
};

TEST_P(TournamentsTourTest, a_level_twenty_player_finds_the_league_and_the_team_battle_running) {
  Play(RunningTournamentsFirstLaunch());
  if (HasFailure()) return;
  Play(RunningTournamentsRoute());
}

INSTANTIATE_TEST_SUITE_P(Orientations, TournamentsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
