// The first-screen decision with every branch, and the update and welcome screens it opens.
#include <algorithm>

#include "engine/core/find_objects.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/player_prefs.h"
#include "shell/popups/popup_root.h"
#include "shell/startup/application_restarter.h"
#include "shell/startup/load_initial_scene_async_command.h"
#include "shell/startup/tests/start_up_fixture.h"

namespace startup_testing {
namespace {

// Tests set the doubles of StartUpTest first and call Decide afterwards, since the command may
// read them as soon as it starts. The returned handle tells a decision still held by a screen from
// one that has ended.
struct FirstScreenTest : StartUpTest {
  std::shared_ptr<engine::RoutineHandle> Decide() {
    return runner->StartRoutine(factory->Get<LoadInitialSceneAsyncCommand>()->Run());
  }
  // A null reference counts as inactive, so false means hidden or absent.
  bool Active(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeSelf(); }
};

// Level 5 rules the welcome screen out, as TestPlayer wants it up to level 1. What remains is the
// update screen, which must hold the decision: the handle keeps running and the main screen is not
// asked for.
TEST_F(FirstScreenTest, forced_update_never_leaves_its_screen_and_opens_the_store) {
  updateChecker->UpdateMode = UpdateChecker::Mode::Force;
  player->level = 5;
  auto decision = Decide();
  world.StepFrames(30);
  auto screen = Root<ForceUpdateRoot>();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(Active(screen->_laterButton));
  EXPECT_FALSE(Active(screen->_updateButton));
  EXPECT_TRUE(Active(screen->_forceUpdateButton));
  EXPECT_EQ(screen->_descriptionText->text, L::Format("force_update_label"));
  screen->_forceUpdateButton->Press();
  // Many frames pass here because the checks below are about nothing further happening after the
  // store was opened.
  world.StepFrames(300);
  EXPECT_EQ(actions->opened, std::vector<std::string>{QmConfiguration::Menu::ForceUpdate::DesktopStoreLink()});
  EXPECT_TRUE(decision->IsRunning());
  EXPECT_TRUE(Root<ForceUpdateRoot>());
  EXPECT_TRUE(mainScreen->runs.empty());
}

TEST_F(FirstScreenTest, friendly_update_opens_the_store_and_later_goes_on_with_the_decision) {
  updateChecker->UpdateMode = UpdateChecker::Mode::FriendlyForce;
  player->level = 5;
  auto decision = Decide();
  world.StepFrames(30);
  auto screen = Root<ForceUpdateRoot>();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Active(screen->_laterButton));
  EXPECT_TRUE(Active(screen->_updateButton));
  EXPECT_FALSE(Active(screen->_forceUpdateButton));
  screen->_updateButton->Press();
  world.StepFrames(5);
  EXPECT_EQ(actions->opened.size(), 1u);
  EXPECT_TRUE(Root<ForceUpdateRoot>());  // the screen stays after the store was opened
  // Later is the press that releases the waiting decision; the update button before it left the
  // screen open.
  screen->_laterButton->Press();
  EXPECT_TRUE(world.StepUntil([&] { return decision->IsDone(); }, 60));
  // One entry is one request for the main screen, and false is its openTournaments argument.
  EXPECT_EQ(mainScreen->runs, std::vector<bool>{false});
  EXPECT_EQ(facebook->giftLinks, 1);
}

TEST_F(FirstScreenTest, unsynced_imported_data_offline_shows_the_go_online_popup_then_restarts) {
  struct Case {
    engine::NetworkReachability network;
    bool restarts;
  };
  // Both cases share one world, so the sync key, the recorded runs and the load count are set
  // again for each. Offline, the popup leads to a load of "Application" and the decision ends
  // without the main screen; online, no popup opens and the main screen is asked for.
  for (const Case c : {Case{engine::NetworkReachability::NotReachable, true},
                       Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, false}}) {
    SCOPED_TRACE(c.restarts ? "offline" : "online");
    engine::ScopedReachabilitySource network(std::make_shared<engine::FakeReachabilitySource>(c.network));
    engine::PlayerPrefs::Instance().SetInt(LoadInitialSceneAsyncCommand::NeedsSyncKey, 1);
    player->level = 5;
    mainScreen->runs.clear();
    applicationLoads = 0;
    auto decision = Decide();
    world.StepFrames(20);
    auto popup = Root<PopupRoot>();
    EXPECT_EQ(static_cast<bool>(popup), c.restarts);
    if (popup) {
      EXPECT_EQ(popup->_bodyText->text, L::Format("update_goonline"));
      popup->OnButtonPressed();
      // The fixture's "Application" scene counts its loads, so 1 stands for one restart.
      EXPECT_TRUE(world.StepUntil([&] { return applicationLoads == 1; }, 120));
      world.StepFrames(3);
      EXPECT_FALSE(engine::FindObjectOfType<ApplicationRestarter>(true));  // the restarter went with the load
    }
    EXPECT_TRUE(world.StepUntil([&] { return decision->IsDone(); }, 60));
    EXPECT_EQ(mainScreen->runs.empty(), c.restarts);
  }
}

TEST_F(FirstScreenTest, consent_is_asked_after_the_configuration_wait_and_only_until_accepted) {
  // The version must be in place before StartConfig initialises the service that reads it.
  ConsentVersion(2);
  StartConfig();
  player->level = 5;
  auto decision = Decide();
  // 60 frames of 1/60 s make 1 s and the 75 below bring it to 2.25 s, so the wait must end and the
  // popup must load between those two moments.
  world.StepFrames(60, 1.0 / 60);  // one second: still waiting for the configuration
  EXPECT_FALSE(SceneLoaded("GDPRPopup"));
  world.StepFrames(75, 1.0 / 60);
  auto popup = Root<GDPRPopupRoot>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_titleText->text, "T");
  EXPECT_TRUE(mainScreen->runs.empty());
  popup->_button->Press();
  EXPECT_TRUE(world.StepUntil([&] { return decision->IsDone(); }, 300));
  EXPECT_TRUE(VyxService::GetTerms().HasAccepted(2));
  EXPECT_EQ(mainScreen->runs.size(), 1u);
  // Accepted: the next start passes the consent step at once, without the wait.
  VyxService::Cleanup();
  auto again = Decide();
  // Three frames are far shorter than the wait of over a second above, so a finished decision
  // shows that the wait was skipped. The runs were not cleared in between, hence 2 below.
  world.StepFrames(3);
  EXPECT_TRUE(again->IsDone());
  EXPECT_EQ(mainScreen->runs.size(), 2u);
}

TEST_F(FirstScreenTest, a_new_player_not_logged_in_gets_the_welcome_screen_others_the_main_screen) {
  struct Case {
    int level;
    bool loggedIn;
    bool imported;
    bool welcome;
  };
  // Level and login choose the screen. Imported data changes a log line but not the choice, so the
  // first two cases both expect the welcome screen.
  for (const Case c : {Case{1, false, false, true}, Case{1, false, true, true}, Case{1, true, false, false},
                       Case{5, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.loggedIn ? " logged in" : "")
                                    << (c.imported ? " imported" : ""));
    player->level = c.level;
    facebook->loggedIn = c.loggedIn;
    // The key stays in the shared preferences from one case to the next, so a case without
    // imported data has to delete it.
    if (c.imported) engine::PlayerPrefs::Instance().SetInt(LoadInitialSceneAsyncCommand::FoundMigrateableDataKey, 1);
    else engine::PlayerPrefs::Instance().DeleteKey(LoadInitialSceneAsyncCommand::FoundMigrateableDataKey);
    // Runs, splash state and log outlast a case. With the log kept, the welcome line of the second
    // case would still be found in the third, which expects none.
    mainScreen->runs.clear();
    SplashScreen::ResetForTests();
    world.log().Clear();
    auto decision = Decide();
    EXPECT_TRUE(world.StepUntil([&] { return decision->IsDone(); }, 60));
    EXPECT_EQ(Logged(world, "[UI] Loading: Welcome"), c.welcome);
    EXPECT_EQ(SplashScreen::Dismissed(), c.welcome);
    EXPECT_EQ(mainScreen->runs, c.welcome ? std::vector<bool>{} : std::vector<bool>{false});
    EXPECT_EQ(Logged(world, "Found migration data but loading welcome"), c.imported);
  }
}

// Opens the welcome screen through its own command, with no decision before it. The five frames
// let the screen appear before its root is looked up.
struct WelcomeTest : StartUpTest {
  engine::Ref<WelcomeRoot> Open() {
    runner->StartRoutine(factory->Get<LoadWelcomeAsyncCommand>()->Run());
    world.StepFrames(5);
    return Root<WelcomeRoot>();
  }
};

TEST_F(WelcomeTest, the_tutorial_button_locks_the_screen_and_starts_the_first_round) {
  auto welcome = Open();
  ASSERT_TRUE(welcome);
  EXPECT_EQ(funnel->steps, std::vector<std::string>{"intro_welcomescreen"});
  welcome->_tutorialButton->Press();
  // No frame is stepped after the press, so the lock and the start of the round must both happen
  // inside the button's handler. A second tap then finds the screen locked.
  EXPECT_FALSE(welcome->_canvasGroup->interactable);
  EXPECT_EQ(tutorialRound->runs, 1);
}

TEST_F(WelcomeTest, login_offline_shows_the_no_connection_popup_and_unlocks_after_it) {
  engine::ScopedReachabilitySource offline(
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable));
  auto welcome = Open();
  welcome->_loginButton->Press();
  EXPECT_FALSE(welcome->_canvasGroup->interactable);
  world.StepFrames(20);
  auto popup = Root<PopupRoot>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_bodyText->text, L::Format("Label_NoInternetConnection"));
  popup->OnButtonPressed();
  // Leaves the popup time to close, as the screen is unlocked after that and not at the press
  // itself.
  world.StepFrames(60);
  EXPECT_TRUE(welcome->_canvasGroup->interactable);
  EXPECT_EQ(login->runs, 0);
  EXPECT_EQ(funnel->steps, std::vector<std::string>{"intro_welcomescreen"});  // no login step offline
}

TEST_F(WelcomeTest, login_online_goes_to_the_main_screen_only_when_it_succeeded) {
  engine::ScopedReachabilitySource online(std::make_shared<engine::FakeReachabilitySource>());
  auto welcome = Open();
  // The scripted login fails until succeed is set, so this first press covers the failing path and
  // the one below the successful path.
  welcome->_loginButton->Press();
  world.StepFrames(3);
  EXPECT_TRUE(mainScreen->runs.empty());
  EXPECT_TRUE(welcome->_canvasGroup->interactable);  // failed: usable again
  login->succeed = true;
  welcome->_loginButton->Press();
  world.StepFrames(3);
  // A login from the welcome screen passes true for openTournaments, where the first-screen
  // decision passes false.
  EXPECT_EQ(mainScreen->runs, std::vector<bool>{true});
  EXPECT_EQ(login->runs, 2);
  // The login step is tracked for each press, whether or not the login succeeded.
  EXPECT_EQ(std::count(funnel->steps.begin(), funnel->steps.end(), "intro_loginfacebook"), 2);
}

}  // namespace
}  // namespace startup_testing
