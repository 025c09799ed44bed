/*
 * Drives the command that loads the main menu through stepped frames and checks which screens
 * come, in what order, and how often the popup queue is displayed. Each test starts the command's
 * routine, steps the world until the routine is done, and then reads scene instances and the
 * fixture's shared state, such as the log and the queue's display count. Screens that wait for the
 * player are closed by polling between steps, since the routine would otherwise not go on.
 */
#include <gtest/gtest.h>

#include "engine/platform/network_reachability.h"
#include "engine/platform/platform_actions.h"
#include "shell/home/home_root.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/main_menu/main_menu_root.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/popups/popup_root.h"

namespace {

using menu_testing::MenuFixture;

struct MainMenuTest : ::testing::Test, MenuFixture {
  // GoogleTest builds a new fixture for each test, so this replacement source lasts for one test
  // only.
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  void SetUp() override {
    // The time is static and outlives a test, so a value left by an earlier one could change when
    // the queue is offered here.
    NewHomeRoot::ResetLastSynchronizationDateTime();
    RegisterMainMenuScreens();
    ASSERT_TRUE(LoadBackground());
  }

  // Closes every placeholder screen of type T as it comes, noting it in the log.
  template <class T>
  void CloseWhenShown(const std::string& name) {
    // Called on every step, so it must act once per showing: it waits until the screen is in its
    // Show state and takes input, and the Dismissed check keeps a closing screen from being logged
    // twice.
    if (auto root = SceneRoot::GetInstance<T>(); root && !root->Dismissed() && root->TransitionState() == SceneTransition::Show &&
                                                 root->_canvasGroup->interactable) {
      log.push_back(name);
      root->OnCloseButtonPressed();
    }
  }
};

TEST_F(MainMenuTest, AfterARoundThePostRoundScreensPlayInOrderThenThePopupQueueThenTheTournaments) {
  viewModel->LevelUpAvailable = true;
  auto run = Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, true));
  bool dashboardBeforeTournamentsClosed = false;
  ASSERT_TRUE(world.StepUntil([&] {
    CloseWhenShown<menu_testing::LevelUpStandInRoot>("level up");
    CloseWhenShown<menu_testing::FeatureUnlockedStandInRoot>("feature unlocked");
    // Sampled before the tournaments screen is closed in the same step, and accumulated, so a
    // single frame with both screens present is enough to fail the test.
    if (SceneRoot::HasInstance<TournamentOverviewDouble>()) dashboardBeforeTournamentsClosed |= SceneRoot::HasInstance<HomeRoot>();
    CloseWhenShown<TournamentOverviewDouble>("tournaments");
    return run->IsDone();
  }, 2000));
  EXPECT_FALSE(run->IsFaulted());
  EXPECT_EQ(log, (std::vector<std::string>{"score result", "special mission reward", "level up", "feature unlocked",
                                           "charm upgrade", "popup queue", "tournaments"}));
  EXPECT_FALSE(dashboardBeforeTournamentsClosed);
  EXPECT_FALSE(viewModel->LevelUpAvailable);
  EXPECT_TRUE(SceneRoot::HasInstance<MainMenuHudRoot>());
  EXPECT_TRUE(SceneRoot::HasInstance<MainMenuNavBarRoot>());
  // The dashboard comes with the home screen's resume, and the first tab is selected.
  ASSERT_TRUE(WaitFor<HomeRoot>(true));
  world.StepFrames(30);
  EXPECT_EQ(SceneRoot::GetInstance<MainMenuNavBarRoot>()->page(), 0);
  EXPECT_EQ(modals->MinLevel, 1);
}

TEST_F(MainMenuTest, WithoutSubscenesTheMenuLoadsAloneAndStillPlaysThePostRoundScreens) {
  player->level = 3;  // no level-up screen
  auto run = Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(false, false));
  ASSERT_TRUE(RunUntilDone(run));
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("MainMenu").IsValid());
  EXPECT_FALSE(SceneRoot::HasInstance<MainMenuHudRoot>());
  EXPECT_FALSE(SceneRoot::HasInstance<NewHomeRoot>());
  EXPECT_EQ(log, (std::vector<std::string>{"score result", "special mission reward", "charm upgrade"}));
}

TEST_F(MainMenuTest, EachNewSynchronisationOffersThePopupQueueOnceAlsoAfterAReload) {
  player->level = 3;
  // A failed ASSERT inside this lambda leaves only the lambda; the counts checked after each call
  // still run.
  auto enter = [&] {
    auto run = Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false));
    ASSERT_TRUE(RunUntilDone(run, 2000));
    world.StepFrames(10);
  };
  enter();
  EXPECT_EQ(queue->displays, 1);  // the first show
  queue->canDisplay = true;
  // One new synchronisation raises the count from 1 to 2, and the 20 further frames must leave it
  // there.
  sync->BackendDidSynchronize();
  world.StepFrames(3);
  EXPECT_EQ(queue->displays, 2);
  world.StepFrames(20);
  EXPECT_EQ(queue->displays, 2);  // the same synchronisation again: nothing

  // A round in between replaces every scene; then the menu is loaded again in this run.
  engine::SceneManager::RegisterScene("Round", [](engine::Scene) { engine::GameObject::Create("Board"); });
  engine::SceneManager::LoadScene("Round");
  world.StepFrames(2);
  modals->Clear();
  enter();
  // No synchronisation came since the count was 2, so the third display belongs to the first show
  // of the reloaded home screen; the frames after it must not add a fourth.
  EXPECT_EQ(queue->displays, 3);
  world.StepFrames(20);
  EXPECT_EQ(queue->displays, 3);
}

TEST_F(MainMenuTest, TheBackKeyOnTheHomeScreenAsksAndOnlyYesLeavesTheGame) {
  struct Actions : engine::PlatformActions {
    int backgrounded = 0;
    bool OpenURL(const std::string&) override { return false; }
    void MoveToBackground() override { ++backgrounded; }
  };
  auto actions = std::make_shared<Actions>();
  auto previous = engine::Platform::SetActions(actions);
  player->level = 3;
  ASSERT_TRUE(RunUntilDone(Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false)), 2000));
  world.StepFrames(10);
  auto home = SceneRoot::GetInstance<NewHomeRoot>();
  ASSERT_TRUE(home);
  // No is answered before yes on the same home screen, so the running count must read 0 after the
  // first pass and 1 after the second.
  for (bool yes : {false, true}) {
    home->OnBackButton();
    world.StepFrames(30);
    auto prompt = SceneRoot::GetInstance<PromptPopupRoot>();
    ASSERT_TRUE(prompt);
    yes ? prompt->OnYesButtonPressed() : prompt->OnNoButtonPressed();
    world.StepFrames(30);
    EXPECT_EQ(actions->backgrounded, yes ? 1 : 0);
    EXPECT_TRUE(SceneRoot::HasInstance<NewHomeRoot>());
  }
  // The actions are installed globally, so the previous ones go back for the tests that follow.
  engine::Platform::SetActions(previous);
}

}  // namespace
