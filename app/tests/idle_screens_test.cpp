// The game's first screens left alone, as the window runs them (a frame keeps its layout and
// draw list when nothing changed): once a screen has settled, its frames do no layout, no
// text emission, no draw-list build and no raster. The route is the real start-up's: the
// consent prompt, the welcome screen, the main menu of a returning player and boost
// selection.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "engine/core/find_objects.h"
#include "engine/core/frame_work.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "round/boost_selection/boost_selection_root.h"
#include "engine/ui/button.h"
#include "round/pause/pause_menu_root.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/welcome/welcome_root.h"

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct IdleScreensTest : ::testing::Test, StartUpFixture {
  // A frame as the window runs it: the world, the draw list, the software frame.
  void Frame() {
    world.Step();
    renderer.Render();
    renderer.frame();
  }
  template <class T>
  engine::Ref<T> WaitFor(int frames = 900) {
    for (int i = 0; i < frames && !SceneRoot::GetInstance<T>(); ++i) Frame();
    return SceneRoot::GetInstance<T>();
  }
  // Lets the screen settle (its transition and counters end: 30 idle frames in a row, within
  // 10 s), then looks at the next 3 s: the drawing work of the frames in which nothing
  // changed, and how many frames something did change (a timer's step).
  struct Still {
    engine::FrameWork idleWork;
    int busyFrames = 0;
  };
  Still LeftAlone(const std::string& screen) {
    engine::Runtime& runtime = world.runtime();
    runtime.SetSkipUnchangedWork(true);
    int idleInARow = 0;
    for (int i = 0; i < 600 && idleInARow < 30; ++i) {
      Frame();
      idleInARow = runtime.lastFrameIdle() ? idleInARow + 1 : 0;
    }
    EXPECT_EQ(idleInARow, 30) << screen << " never settled";
    Still still;
    const double cpuBefore = ThreadCpuSeconds();
    for (int i = 0; i < 180; ++i) {
      const engine::FrameWork before = runtime.work();
      Frame();
      const engine::FrameWork& after = runtime.work();
      if (!runtime.lastFrameIdle()) {
        ++still.busyFrames;
        continue;
      }
      still.idleWork.layouts += after.layouts - before.layouts;
      still.idleWork.textEmits += after.textEmits - before.textEmits;
      still.idleWork.drawListBuilds += after.drawListBuilds - before.drawListBuilds;
      still.idleWork.rasters += after.rasters - before.rasters;
    }
    // What the window's loop pays a frame here (idle, it runs at most 10 of them a second).
    std::printf("%s: %d of 180 frames changed something; %.1f us of CPU a frame\n", screen.c_str(), still.busyFrames,
                (ThreadCpuSeconds() - cpuBefore) / 180 * 1e6);
    runtime.SetSkipUnchangedWork(false);  // the test presses buttons between frames
    return still;
  }
  void ExpectStill(const std::string& screen) {
    const Still still = LeftAlone(screen);
    EXPECT_LE(still.busyFrames, 18) << screen << ": something changes more often than 6 times a second";
    EXPECT_EQ(still.idleWork.layouts, 0) << screen;
    EXPECT_EQ(still.idleWork.textEmits, 0) << screen;
    EXPECT_EQ(still.idleWork.drawListBuilds, 0) << screen;
    EXPECT_EQ(still.idleWork.rasters, 0) << screen;
  }

  engine::Renderer renderer{1};
};

TEST_F(IdleScreensTest, every_first_screen_left_alone_does_no_drawing_work) {
  // What the board engine keeps process-wide from a round of an earlier test.
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  auto consent = WaitFor<GDPRPopupRoot>();
  ASSERT_TRUE(consent);
  ExpectStill("consent");
  consent->_button->Press();
  ASSERT_TRUE(WaitFor<WelcomeRoot>());
  ExpectStill("welcome");

  // A returning player at level 12, who gets boost selection before a round.
  auto app = engine::FindObjectOfType<Application>(true);
  ASSERT_TRUE(app && app->initialized());
  auto& injector = app->context().Injector;
  UpdateFromGameStateTransaction::GameState state;
  state.Level = 12;
  state.Experience = ExperienceCalculator::CalculateXpNeededForLevel(12) + 300;
  state.Coins = 2450;
  state.Lives = 5;
  state.Bombs = state.Time = state.ColorSplash = state.BlackHoles = state.SuperCubes = 2;
  UpdateFromGameStateTransaction transaction(state, "idle screens");
  injector.GetInstance<MainPlayer>()->ExecuteTransaction(transaction);
  injector.GetInstance<ViewModelController>()->UpdateAll(false);
  app->_coroutineRunner->StartRoutine(injector.GetInstance<ILoadMainScreenOperation>()->Run(false));
  ASSERT_TRUE(WaitFor<NewHomeRoot>());
  ExpectStill("main menu");

  app->commandFactory().Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
  auto selection = WaitFor<BoostSelectionRoot>();
  ASSERT_TRUE(selection);
  ExpectStill("boost selection");

  // The round paused: the board, its timer and its effects wait under the menu.
  selection->_playButton->Press();
  engine::Ref<engine::Button> pauseButton;
  for (int i = 0; i < 1800 && !pauseButton; ++i) {
    Frame();
    for (auto& button : engine::FindObjectsOfType<engine::Button>())
      if (button->gameObject().name() == "PauseButton") pauseButton = button;
  }
  ASSERT_TRUE(pauseButton) << "no round";
  // The button takes input once the round's intro is over; a few moves of play, then pause.
  int playing = 0;
  for (int i = 0; i < 1800 && playing < 120; ++i) {
    Frame();
    playing = pauseButton->IsInteractable() ? playing + 1 : 0;
  }
  ASSERT_EQ(playing, 120) << "the round never took input";
  pauseButton->Press();
  ASSERT_TRUE(WaitFor<PauseMenuRoot>());
  ExpectStill("pause menu");
}

}  // namespace
