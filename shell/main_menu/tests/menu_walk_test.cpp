#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/network_reachability.h"
#include "engine/render/renderer.h"
#include "shell/home/home_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using menu_testing::MenuFixture;

// The whole menu in both formats, driven by taps on real frames. With GAME_MENU_SHOTS
// naming a folder, every screen reached is also written there as a PNG.
struct MenuWalkTest : ::testing::TestWithParam<bool>, MenuFixture {
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};

  void SetUp() override {
    const bool landscape = GetParam();
    input.SetScreenSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
    NewHomeRoot::ResetLastSynchronizationDateTime();
    RegisterMainMenuScreens();
    ASSERT_TRUE(LoadBackground());
  }
  void Shot(const std::string& name) {
    const char* folder = std::getenv("GAME_MENU_SHOTS");
    if (!folder || !*folder) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
};

TEST_P(MenuWalkTest, TheMenuShowsHudDashboardAndBarAndEveryTabOpensAndClosesByTap) {
  ASSERT_TRUE(RunUntilDone(Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false)), 2000));
  ASSERT_TRUE(WaitFor<HomeRoot>(true));
  world.StepFrames(40);
  Shot("main-menu");
  auto bar = SceneRoot::GetInstance<MainMenuNavBarRoot>();
  ASSERT_TRUE(bar);
  const char* names[] = {"home", "inbox", "wheel", "missions", "settings"};
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    const int before = modals->stack().Count();
    TapOn(*bar->_navigationButtons[i]);
    world.StepFrames(40);
    ASSERT_EQ(modals->stack().Count(), before + 1);
    EXPECT_EQ(bar->page(), i);
    Shot(names[i]);
    auto top = modals->stack().Top();
    ASSERT_TRUE(top);
    auto modal = top.As<ModalSceneRoot>();
    ASSERT_TRUE(modal && modal->_closeButton);
    TapOn(modal->_closeButton->gameObject());
    world.StepFrames(40);
    EXPECT_EQ(modals->stack().Count(), before);
    EXPECT_EQ(bar->page(), 0);  // the home screen resumed selects home again
  }
  // The dashboard's weekly status opens the tournaments at the weekly mode.
  auto home = SceneRoot::GetInstance<HomeRoot>();
  world.StepFrames(40);  // the modal background fades out before the dashboard takes taps again
  TapOn(home->_buttonWeekly->gameObject());
  ASSERT_TRUE(WaitFor<TournamentOverviewDouble>(true));
  world.StepFrames(40);
  Shot("tournaments");
  EXPECT_EQ(SceneRoot::GetInstance<TournamentOverviewDouble>()->mode, TournamentMode::Weekly);
}

// Tabs tapped while their screens still load, show or close, with the home screen resuming
// and suspending behind them: the highlighted tab and the screen on top end up agreeing.
TEST_P(MenuWalkTest, HurriedTabsLeaveTheHighlightOnTheScreenOnTop) {
  ASSERT_TRUE(RunUntilDone(Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false)), 2000));
  ASSERT_TRUE(WaitFor<HomeRoot>(true));
  world.StepFrames(40);
  auto bar = SceneRoot::GetInstance<MainMenuNavBarRoot>();
  ASSERT_TRUE(bar);
  const int home = modals->stack().Count();
  struct Case {
    std::vector<int> taps;
    int framesApart;
  };
  const Case cases[] = {{{4, 0, 4}, 3}, {{4, 0, 4}, 12}, {{4, 0, 4, 0}, 3}, {{3, 0, 4}, 6}, {{1, 0}, 20}};
  for (const Case& c : cases) {
    std::string trace;
    for (int tap : c.taps) trace += std::to_string(tap) + " ";
    SCOPED_TRACE(trace + "every " + std::to_string(c.framesApart) + " frames");
    for (int tap : c.taps) {
      TapOn(*bar->_navigationButtons[tap]);
      world.StepFrames(c.framesApart);
    }
    world.StepFrames(120);
    const int last = c.taps.back();
    EXPECT_EQ(bar->page(), last);
    EXPECT_EQ(modals->stack().Count(), home + (last == 0 ? 0 : 1));
    EXPECT_EQ(SceneRoot::HasInstance<SettingsRoot>(), last == 4);
    if (last != 0) {
      TapOn(*bar->_navigationButtons[0]);
      world.StepFrames(120);
    }
    ASSERT_EQ(modals->stack().Count(), home);
    EXPECT_EQ(bar->page(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, MenuWalkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
