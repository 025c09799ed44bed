/*
 * Gives the game server a set-up answer for a chosen level, and plays a route in a fresh world
 * once the screen and process-wide state are set.
 */
#include "app/tests/loopback_tour.h"

#include "economy/commands/tests/setup_answers.h"
#include "engine/core/screen.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/overview/all_tournaments_root.h"

void AnswerSetupAtLevel(game_testing::GameServer& server, int level) {
  // The level is captured by value because the handler answers requests after this call has
  // returned.
  server.SetHandler("/game/setup", [level](const game_testing::GameRequest&) {
    economy_testing::SetupAnswer answer;
    answer.level = level;
    return game_testing::GameAnswer{200, answer.Text()};
  });
}

void PlayTourInOrientation(bool landscape, const std::vector<TourStep>& route) {
  engine::TestWorld world;
  if (landscape) engine::Screen::SetSize(1088, 612);
  else engine::Screen::SetSize(489, 870);
  ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
      landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
  // This state outlives a world, so the second orientation run in one process would otherwise
  // inherit the first one's.
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
  AllTournamentsRoot::ResetLastActiveTournamentMode();
  PrepareLaunch();
  {
    // The block destroys the tour before EndLaunch runs, while its world still exists.
    PlayerTour tour(world, OrientationName(landscape));
    tour.Run(route);
  }
  EndLaunch();
}
