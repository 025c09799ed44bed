/*
 * Drives the main menu's navigation bar with simulated taps, steps frames until screens have
 * opened or closed, and then checks the selected page, the highlight's sampled position and the
 * modal stack. The fixture builds the scene and the HUD afresh for each test and hands out the
 * live bar. Page numbers match the tapped slots, with 0 for Home and -1 for no selected tab. The
 * last test needs no scene and checks the highlight arithmetic alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/network_reachability.h"
#include "engine/ui/rect_transform.h"
#include "shell/hud/hud_commands.h"
#include "shell/hud/hud_screens.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/menu_modal_screens.h"
#include "shell/popups/popup_root.h"

namespace {

using menu_testing::MenuFixture;

struct NavBarTest : ::testing::Test, MenuFixture {
  // Held for the whole test, so results do not depend on the network of the machine that runs
  // them.
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Ref<MainMenuNavBarRoot> bar;

  void SetUp() override {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterHudScreens();
    RegisterMenuModalScreens();
    // A failed assert in SetUp skips the test body, which matters because the fixture's tests
    // dereference the bar without checking it.
    ASSERT_TRUE(LoadBackground());
    ASSERT_TRUE(RunUntilDone(Start(factory.Get<ShowMainMenuHudAsyncCommand>()->Run())));
    bar = SceneRoot::GetInstance<MainMenuNavBarRoot>();
    ASSERT_TRUE(bar);
    world.StepFrames(2);
  }
  // Indexes by slot, not by feature: when features are locked, slot 1 can hold the wheel instead
  // of the inbox.
  engine::GameObject& Button(int i) { return *bar->_navigationButtons[i]; }
};

TEST_F(NavBarTest, EveryButtonOpensItsScreenByTapAndTheCloseButtonReturns) {
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining tabs are still
  // tried; the trace names the tab that failed.
  auto check = [&]<class Screen>(int index) {
    SCOPED_TRACE(index);
    TapOn(Button(index));
    ASSERT_TRUE(WaitFor<Screen>(true));
    world.StepFrames(30);
    EXPECT_EQ(bar->page(), index);
    // With five buttons, page 1 is sampled at 2 / 5 = 0.4 and page 4 at 5 / 5 = 1.
    EXPECT_FLOAT_EQ(bar->highlightSample(), (index + 1) / 5.f);
    auto screen = SceneRoot::GetInstance<Screen>();
    TapOn(screen->_closeButton->gameObject());
    ASSERT_TRUE(WaitFor<Screen>(false));
    world.StepFrames(5);
  };
  check.template operator()<menu_testing::InboxStandInRoot>(1);
  check.template operator()<menu_testing::WheelStandInRoot>(2);
  check.template operator()<menu_testing::MissionsStandInRoot>(3);
  check.template operator()<SettingsRoot>(4);
  EXPECT_EQ(modals->stack().Count(), 0);
}

TEST_F(NavBarTest, AnotherTabClosesTheSelectedScreenAndOffLineTheWheelShowsTheOfflinePopup) {
  TapOn(Button(3));
  ASSERT_TRUE(WaitFor<menu_testing::MissionsStandInRoot>(true));
  world.StepFrames(30);
  auto reachability = std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable);
  // Declared after the fixture's source and destroyed before it, so the two overrides are undone
  // in reverse order.
  engine::ScopedReachabilitySource offline(reachability);
  TapOn(Button(2));
  ASSERT_TRUE(WaitFor<menu_testing::MissionsStandInRoot>(false));
  ASSERT_TRUE(WaitFor<PopupRoot>(true));
  EXPECT_FALSE(SceneRoot::HasInstance<menu_testing::WheelStandInRoot>());
}

TEST_F(NavBarTest, TheFirstButtonWithTheOverviewUpLeavesNoTabAndStandsForTheShownTournament) {
  factory.Get<ShowTournamentAsyncCommand>()->ExecuteAsync(TournamentMode::TeamBattle);
  ASSERT_TRUE(WaitFor<TournamentOverviewDouble>(true));
  world.StepFrames(60);
  EXPECT_EQ(bar->page(), -1);  // the overview deselects every tab
  // No selection is page -1, which gives (-1 + 1) / 5 = 0.
  EXPECT_NEAR(bar->highlightSample(), 0.f, 1e-6f);
  TapOn(Button(4));
  ASSERT_TRUE(WaitFor<SettingsRoot>(true));
  world.StepFrames(30);
  // Entry 0 now shows the team battle's entry.
  EXPECT_EQ(bar->activeButtonSettings().Entries[0], bar->_tournamentButtonSettings.Entries[2]);
  // This tap closes only the settings. The overview is still up beneath them, so the page returns
  // to -1 and not to 0.
  TapOn(Button(0));
  ASSERT_TRUE(WaitFor<SettingsRoot>(false));
  world.StepFrames(30);
  EXPECT_EQ(bar->page(), -1);
  EXPECT_TRUE(SceneRoot::HasInstance<TournamentOverviewDouble>());
  // Home with no tab selected closes the overview.
  TapOn(Button(0));
  ASSERT_TRUE(WaitFor<TournamentOverviewDouble>(false));
  EXPECT_EQ(bar->page(), 0);
}

// Taps that come while the tab's screen is still loading, showing or closing: once the
// screens settle, the highlighted tab's screen is the one open (none for Home).
TEST_F(NavBarTest, HurriedTabsEndWithTheHighlightedTabsScreenOpen) {
  struct Case {
    std::vector<int> taps;
    int framesApart;
  };
  // The gaps of 1 to 12 frames vary how far a screen has got with opening or closing when the next
  // tap lands.
  const Case cases[] = {{{4, 0, 4}, 3}, {{4, 0, 4}, 1}, {{4, 0, 4}, 12}, {{4, 0}, 3}, {{4, 0}, 12},
                        {{4, 3}, 3},    {{4, 3, 4}, 3}, {{1, 0, 3}, 6}, {{4, 0, 4, 0}, 3}};
  // The return type is spelled out because the branches yield refs to different screen types. Home
  // has no screen and gives an empty ref.
  auto open = [](int page) -> engine::Ref<AnimatedSceneRoot> {
    switch (page) {
      case 1: return SceneRoot::GetInstance<menu_testing::InboxStandInRoot>();
      case 2: return SceneRoot::GetInstance<menu_testing::WheelStandInRoot>();
      case 3: return SceneRoot::GetInstance<menu_testing::MissionsStandInRoot>();
      case 4: return SceneRoot::GetInstance<SettingsRoot>();
    }
    return {};
  };
  for (const Case& c : cases) {
    std::string trace;
    for (int tap : c.taps) trace += std::to_string(tap) + " ";
    SCOPED_TRACE(trace + "every " + std::to_string(c.framesApart) + " frames");
    for (int tap : c.taps) {
      TapOn(Button(tap));
      world.StepFrames(c.framesApart);
    }
    world.StepFrames(120);
    const int last = c.taps.back();
    EXPECT_EQ(bar->page(), last);
    for (int page = 1; page <= 4; ++page) {
      auto screen = open(page);
      // Checks both directions: after taps 4 and 3, tab 3 must be open and tabs 1, 2 and 4 must
      // not. An instance that still exists but is dismissed counts as closed.
      EXPECT_EQ(screen && !screen->Dismissed(), page == last) << "screen of tab " << page;
    }
    EXPECT_EQ(modals->stack().Count(), last == 0 ? 0 : 1);
    // Back to Home for the next case.
    TapOn(Button(0));
    world.StepFrames(120);
    // Ends the whole test, since a modal left open would spoil the cases that follow.
    ASSERT_EQ(modals->stack().Count(), 0);
  }
}

TEST_F(NavBarTest, LockedFeaturesDropTheirButtonsAndTheMissionsFillFollowsThePoints) {
  player->level = 7;  // wheel open; inbox (10) and missions (12) locked
  missions->points = 7;
  // The level and points were written straight into the models, so the bar has to be told to read
  // them again.
  bar->Refresh();
  const auto& entries = bar->activeButtonSettings().Entries;
  // Two of the five features are locked, which leaves three entries. The wheel moves up from slot
  // 2 to slot 1, and slots 0 to 2 stay active.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1]->ButtonType, NewHomeButtonType::Wheel);
  EXPECT_TRUE(Button(2).activeSelf());
  EXPECT_FALSE(Button(3).activeSelf());
  // The three shown buttons stand in the middle of the bar, not in its left three slots.
  {
    auto centreX = [](engine::GameObject& go) { return go.GetComponent<engine::RectTransform>()->worldCenter().x; };
    auto& bar_ = *bar->_navigationButtons[0]->transform().parent()->parent();
    const float middle = bar_.gameObject().GetComponent<engine::RectTransform>()->worldCenter().x;
    EXPECT_NEAR((centreX(Button(0)) + centreX(Button(2))) * 0.5f, middle, 0.5f);
  }
  EXPECT_FLOAT_EQ(bar->_missionsFill->fillAmount, 1.f);
  missions->points = 2;
  MissionModel completed;
  // Refresh is not called here: the signal alone must bring the fill to the new points, from full
  // at 7 to 0.4 at 2.
  missions->MissionChanged.Dispatch(completed);
  world.StepFrames(15);  // 0.2 s
  EXPECT_NEAR(bar->_missionsFill->fillAmount, 0.4f, 1e-4f);
}

// Expects (2 + 1) / 5 = 0.6 for page 2 and 0 for page -1. Without buttons there is nothing to
// divide by, so the start is expected. Resizing the list is enough because the position depends on
// the number of slots, not on what they hold.
TEST(NavBarHighlight, SampledAtPagePlusOneOverTheButtonsAndAtTheStartWithoutButtons) {
  MainMenuNavBarRoot bar;
  EXPECT_FLOAT_EQ(bar.HighlightPosition(2), 0.f);  // no buttons
  bar._navigationButtons.resize(5);
  EXPECT_FLOAT_EQ(bar.HighlightPosition(2), 0.6f);
  EXPECT_FLOAT_EQ(bar.HighlightPosition(-1), 0.f);
}

}  // namespace
