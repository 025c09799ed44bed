// The wheels on the real application, in portrait and landscape: a player the loopback
// game server knows at level 20 (both wheels open) with one wooden ticket opens the wheel from the navigation bar, spins the ticket into the wooden
// jackpot, then looks at the diamond wheel and its jackpot information. With
// GAME_SHOTS_DIR set, every step's screenshot is written there.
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
#include "tournaments/overview/all_tournaments_root.h"

std::vector<TourStep> WheelsRoute();

namespace {

struct WheelsTourTest : ::testing::TestWithParam<bool> {
  engine::TempDataRoot dataRoot;
  game_testing::GameServer server;
  ScopedVariable url{"GAME_BACKEND_URL", server.BaseUrl()};
  ScopedVariable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
  ScopedVariable analytics{"GAME_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable api{"GAME_VYX_API_HOST", "127.0.0.1:9"};
  ScopedVariable fallback{"GAME_VYX_FALLBACK_HOST", "127.0.0.1:9"};
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};

  WheelsTourTest() {
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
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

TEST_P(WheelsTourTest, the_wheel_tab_spins_the_wooden_wheel_to_its_jackpot_and_shows_the_diamond_wheel) { Play(WheelsRoute()); }

INSTANTIATE_TEST_SUITE_P(Orientations, WheelsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
