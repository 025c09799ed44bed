// A tour of the game's screens on the real application, in portrait and landscape: the
// splash, the consent prompt, the welcome screen, the main menu, boost selection, a round,
// the update screen and the error overlay. Each screen is reached through real frames and
// button presses; with GAME_SHOTS_DIR set, each is written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "shell/neighbours/view_model_controller.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/update/force_update_root.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "shell/welcome/welcome_root.h"

namespace {

struct ScreensTourTest : ::testing::TestWithParam<bool>, StartUpFixture {
  engine::Renderer renderer{1};
  std::string suffix;

  ScreensTourTest() {
    const bool landscape = GetParam();
    suffix = landscape ? "-landscape" : "-portrait";
    if (landscape) engine::Screen::SetSize(1280, 720);
    // As the game does: the window's shape is the screen format kept (the board's layout).
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
        landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("GAME_SHOTS_DIR");
    if (!dir || !*dir) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) / (name + suffix + ".png"));
  }
  template <class T>
  engine::Ref<T> WaitFor(int frames = 600) {
    world.StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<T>()); }, frames);
    world.StepFrames(45);  // shown
    return SceneRoot::GetInstance<T>();
  }
};

TEST_P(ScreensTourTest, every_start_up_screen_is_reached_through_frames_and_presses) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  world.StepFrames(2);
  Shot("splash");
  auto consent = WaitFor<GDPRPopupRoot>();
  ASSERT_TRUE(consent);
  Shot("consent");
  consent->_okButton->Press();
  auto welcome = WaitFor<WelcomeRoot>();
  ASSERT_TRUE(welcome);
  world.StepFrames(60);
  Shot("welcome");

  // A returning player at level 12 goes to the main menu and from there to boost selection.
  auto app = engine::FindObjectOfType<Application>(true);
  ASSERT_TRUE(app && app->initialized());
  auto& injector = app->context().Injector;
  auto player = injector.GetInstance<MainPlayer>();
  UpdateFromGameStateTransaction::GameState state;
  state.Level = 12;
  state.Experience = ExperienceCalculator::CalculateXpNeededForLevel(12) + 300;
  state.Coins = 2450;
  state.Gold = 35;
  state.Lives = 5;
  state.Bombs = 2;
  state.Time = 1;
  state.ColorSplash = 3;
  UpdateFromGameStateTransaction transaction(state, "screens tour");
  player->ExecuteTransaction(transaction);
  injector.GetInstance<ViewModelController>()->UpdateAll(false);  // as the synchronisation does after it
  app->_coroutineRunner->StartRoutine(injector.GetInstance<ILoadMainScreenOperation>()->Run(false));
  world.StepFrames(240);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("MainMenu").IsValid());
  Shot("main-menu");

  app->commandFactory().Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
  auto selection = WaitFor<BoostSelectionRoot>();
  ASSERT_TRUE(selection);
  Shot("boost-selection");
  selection->_playButton->Press();
  EXPECT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Ingame").IsValid(); }, 900));
  world.StepFrames(300);
  Shot("round");

  app->_coroutineRunner->StartRoutine(
      app->commandFactory().Get<LoadForceUpdateAsyncCommand>()->Run(UpdateChecker::Mode::FriendlyForce));
  ASSERT_TRUE(WaitFor<ForceUpdateRoot>());
  Shot("update");

  ErrorOverlay::ShowException({"System.InvalidOperationException", "a tour's exception", ""});
  world.StepFrames(3);
  ASSERT_TRUE(ErrorOverlay::Instance());
  Shot("error-overlay");
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreensTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
