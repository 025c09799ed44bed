// The player's route on the real application, in portrait and landscape: a new player from
// the launch through the tutorial, the main menu's tabs and buttons, rounds, the pause menu
// and the quit; then the same data root launched again as a returning player. The steps are
// in player_route.cpp, the checks after each in player_tour.cpp. With GAME_SHOTS_DIR set,
// every step's screenshot is written there.
#include <gtest/gtest.h>

#include <optional>

#include "app/tests/player_tour.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/screen.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/overview/all_tournaments_root.h"

namespace {

struct ScreensTourTest : ::testing::TestWithParam<bool> {
  engine::TempDataRoot dataRoot;
  // No traffic beyond loopback: every host the game would reach is a closed local port.
  ScopedVariable backend{"GAME_BACKEND_URL", "http://127.0.0.1:9"};
  ScopedVariable analytics{"GAME_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable api{"GAME_VYX_API_HOST", "127.0.0.1:9"};
  ScopedVariable fallback{"GAME_VYX_FALLBACK_HOST", "127.0.0.1:9"};
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};

  // One launch of the game: a world of its own over the same data root.
  void Play(const std::vector<TourStep>& route) {
    engine::TestWorld world;
    const bool landscape = GetParam();
    // The window's shape: the sizes, and the screen format the game keeps for it.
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
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreensTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
