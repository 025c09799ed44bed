// The first-launch prompts that are not part of the start-up's decision: the one-click
// tutorial, the ad-personalisation prompt, the popups after the first round and the
// tournament redirect.
#include <gtest/gtest.h>

#include "engine/platform/network_reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/prompts/first_round_commands.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/remote_config/config_service.h"
#include "shell/settings/user_settings.h"

namespace {

using menu_testing::MenuFixture;

// Keeps the names of opened features for the tutorial test and ignores the other tracking calls.
struct Funnel : IFunnelTracking {
  std::vector<std::string> opened;
  void Initialize() override {}
  void TrackFeatureOpened(const std::string& name) override { opened.push_back(name); }
  void TrackIntroIngameTutorialTap(int) override {}
  void TrackIntroLogin() override {}
  void TrackIntroWelcomeScreen() override {}
};

// Sets up the menu world with the services that the commands have injected, and a loaded
// background for the popups to open over. Tests start a routine, step frames until a screen is
// there, act on it and then wait for the routine to end.
struct PromptCommandsTest : ::testing::Test, MenuFixture {
  // Replaces the source of the network state for as long as the fixture lives.
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  std::shared_ptr<Funnel> funnel = std::make_shared<Funnel>();

  PromptCommandsTest() : MenuFixture(1) {
    // The base fixture and the funnel member are constructed before this body runs, so both can be
    // used here. The bindings have to be there before a test asks the factory for a command.
    context.Injector.Bind<IFunnelTracking>(funnel);
    context.Injector.Bind<ConfigService>(std::make_shared<ConfigService>());
    context.Injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    context.Injector.Bind<AbTestingService>(std::make_shared<AbTestingService>());
  }
  void SetUp() override {
    // This time is static and would carry over from an earlier test in the same process.
    NewHomeRoot::ResetLastSynchronizationDateTime();
    RegisterMainMenuScreens();
    RegisterConsentPopupScreens();
    ASSERT_TRUE(LoadBackground());
  }
  // Waits for T to finish showing.
  template <class T>
  bool Shown(int frames = 300) {
    // A root can be found before its popup has finished appearing, so the transition and the
    // canvas group are checked as well; a test that acted sooner would press buttons on a popup
    // that is still coming in.
    return world.StepUntil([&] {
      auto root = SceneRoot::GetInstance<T>();
      return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
    }, frames);
  }
};

TEST_F(PromptCommandsTest, AfterTheFirstRoundTheScoreResultComesBeforeTheLevelUpToLevelTwo) {
  auto run = Start(factory.Get<ShowFunnelLevel2AsyncCommand>()->Run());
  ASSERT_TRUE(world.StepUntil([&] { return SceneRoot::HasInstance<menu_testing::LevelUpStandInRoot>(); }, 300));
  EXPECT_EQ(log, std::vector<std::string>{"score result"});  // over before the level-up came
  ASSERT_TRUE(Shown<menu_testing::LevelUpStandInRoot>());
  // Looks for the digit of FunnelLevel, which is 2, and leaves the rest of the wording open.
  EXPECT_NE(SceneRoot::GetInstance<menu_testing::LevelUpStandInRoot>()->_detailText->text.find('2'), std::string::npos);
  EXPECT_FALSE(run->IsDone());  // waits for the level-up to be closed
  SceneRoot::GetInstance<menu_testing::LevelUpStandInRoot>()->OnCloseButtonPressed();
  ASSERT_TRUE(RunUntilDone(run));
  EXPECT_FALSE(run->IsFaulted());
}

TEST_F(PromptCommandsTest, TheRedirectOpensTheTournamentsAtTheGivenModeOverTheHomeScreen) {
  player->level = 12;
  // Without the home screen the redirect has nowhere to go.
  auto early = Start(factory.Get<RedirectTournamentAsyncCommand>()->Run(TournamentMode::TeamBattle));
  ASSERT_TRUE(RunUntilDone(early));
  // The exception is thrown inside the coroutine, so it shows up as a faulted routine and does not
  // reach the test directly.
  EXPECT_TRUE(early->IsFaulted());
  EXPECT_FALSE(SceneRoot::HasInstance<TournamentOverviewDouble>());

  ASSERT_TRUE(RunUntilDone(Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false)), 2000));
  ASSERT_TRUE(SceneRoot::HasInstance<NewHomeRoot>());
  auto redirect = Start(factory.Get<RedirectTournamentAsyncCommand>()->Run(TournamentMode::TeamBattle));
  ASSERT_TRUE(RunUntilDone(redirect, 5));  // one frame: it does not wait for the screen
  EXPECT_FALSE(redirect->IsFaulted());
  // The routine ended before the page had finished opening, so the page is waited for separately.
  ASSERT_TRUE(Shown<TournamentOverviewDouble>());
  EXPECT_EQ(SceneRoot::GetInstance<TournamentOverviewDouble>()->mode, TournamentMode::TeamBattle);
}

TEST_F(PromptCommandsTest, TheTutorialCopySitsOverTheElementAndOneClickOnItEndsIt) {
  engine::UiScreen screen("League");
  engine::UiNode& canvas = screen.Canvas("League", {});
  // Placed away from the middle, at 60 and -200, so a copy that merely landed in the centre of the
  // layer would fail the position checks.
  engine::UiNode cell = canvas.Child("Cell").Center(400, 120, 60, -200).Image(nullptr);
  engine::UiNode layer = canvas.Child("TutorialLayer").Stretch();
  // Switched off at first, so that finding it active later proves the command did it.
  layer.Active(false);
  world.StepFrames(1);
  engine::RectTransform& original = engine::RectOf(cell.object());

  auto run = Start(factory.Get<ShowTutorialAsyncCommand>()->Run(engine::Ref<engine::GameObject>(&cell.object()), engine::Ref<engine::GameObject>(&layer.object())));
  // The command yields one frame after reporting its funnel step and only then builds the copy, so
  // one step might not be enough.
  world.StepFrames(2);
  EXPECT_TRUE(ShowTutorialAsyncCommand::IsTutorialRunning);
  EXPECT_EQ(funnel->opened, std::vector<std::string>{ShowTutorialAsyncCommand::FunnelStep});
  EXPECT_TRUE(layer.object().activeSelf());
  // Has to hold before the copy is fetched as child 0.
  ASSERT_EQ(layer.object().transform().childCount(), 1u);
  engine::GameObject& copy = layer.object().transform().GetChild(0).gameObject();
  engine::RectTransform& copied = engine::RectOf(copy);
  // Centre and size are compared with a small tolerance, as the copy's values are recomputed from
  // other anchors and may differ by rounding.
  EXPECT_NEAR(copied.worldCenter().x, original.worldCenter().x, 0.01f);
  EXPECT_NEAR(copied.worldCenter().y, original.worldCenter().y, 0.01f);
  EXPECT_NEAR(copied.size().x, original.size().x, 0.01f);
  EXPECT_NEAR(copied.size().y, original.size().y, 0.01f);

  // The tap meets the invisible button that is stretched over the copy, which ends the command's
  // wait.
  TapOn(copy);
  ASSERT_TRUE(RunUntilDone(run, 10));
  EXPECT_FALSE(ShowTutorialAsyncCommand::IsTutorialRunning);
  EXPECT_FALSE(layer.object().activeSelf());
  // Gives the destroyed copy a frame to leave the layer before the children are counted.
  world.StepFrames(1);
  EXPECT_EQ(layer.object().transform().childCount(), 0u);
  EXPECT_TRUE(cell.object().activeSelf());  // the element itself stays as it was
}

TEST_F(PromptCommandsTest, TheAdPersonalisationPromptShowsWhateverWasAnsweredBefore) {
  // The second pass starts with the first one's acceptance already given, and the prompt has to
  // come up all the same.
  for (bool accept : {true, false}) {
    auto run = Start(factory.Get<ShowTailoredAdsPopupAsyncCommand>()->Run());
    ASSERT_TRUE(Shown<TailoredAdsPopupRoot>()) << "answered " << accept;
    if (accept)
      SceneRoot::GetInstance<TailoredAdsPopupRoot>()->OnAcceptButtonPressed();
    else
      SceneRoot::GetInstance<TailoredAdsPopupRoot>()->OnDeclineButtonPressed();
    ASSERT_TRUE(RunUntilDone(run));
    // Waits for the closed popup to disappear, so the next pass cannot mistake it for a new one.
    EXPECT_TRUE(WaitFor<TailoredAdsPopupRoot>(false));
  }
}

}  // namespace
