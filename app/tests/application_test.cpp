// The application object: its binding table, and the whole start-up from the first scene
// to the first screen on the offline neighbours, with a fatal exception and a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/fatal_exceptions.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/net_testing/test_servers.h"
#include "shell/error_overlay/error_overlay.h"
#include "telemetry/error_reporting/stack_text_worker.h"
#include "shell/modals/modal_background_root.h"
#include "shell/popups/popup_root.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/splash/splash_screen.h"
#include "shell/welcome/welcome_root.h"

namespace {

TEST(ApplicationBindingsTest, the_table_binds_its_57_rows_in_order) {
  const std::vector<std::string> expected = {
      "AppVersionService", "CoroutineRunner", "Scheduler", "IHelpshiftService", "CommandFactory", "IBlockInputEngine",
      "EffectManager", "IBackend", "IMainPlayer", "ViewModelController", "TournamentNavigation",
      "WeeklyTournamentModel", "GlobalTournamentModel", "TeamBattleModel", "TeamBattleConfiguration",
      "TeamBattleCharmUpgradeAnimations", "ModalSceneManager", "IPendingNotifications", "IMissionsManager",
      "IRegularEventsModel", "IPromotionManager", "IOfferManager", "IImageCacheService", "ILifeRequestsService",
      "IMissionPurchasesManager", "IVideoAdsService", "IVideoAdsManager", "IBoostConfigurations",
      "IFacebookIntegrationService", "IFacebookManager", "IFreeBoostsGrantingService", "ExperienceCalculator",
      "IInterstitialAdsService", "GameFeatures", "IAPModel", "IAPController", "IAdjustService",
      "SpinningWheelConfiguration", "IAchievementManager", "TournamentTracking", "TrackingService",
      "LifeRefillManager", "UpdateChecker", "IFunnelTracking", "GameSynchronizationTracker",
      "NetworkStateChangeManager", "BackendSyncUpdates", "LocalNotifications", "DailyLocalNotification",
      "UserSettings", "TournamentModelMapping", "PaymentTrackingCalls", "Cooldowns", "HudControllerService",
      "AbTestingService", "ConfigService", "ApplicationPauseManager"};
  std::vector<std::string> names;
  for (const auto& row : ApplicationBindings()) {
    EXPECT_EQ(row.number, static_cast<int>(names.size()) + 1);
    names.push_back(row.boundAs);
  }
  EXPECT_EQ(names, expected);
}

// Throws once from its first frame, as a screen's bug would.
class Faulty final : public engine::Component {
 public:
  void Update() override {
    if (thrown) return;
    thrown = true;
    throw std::runtime_error("the board broke");
  }
  bool thrown = false;
};

struct StartUpEndToEndTest : ::testing::Test, StartUpFixture {
  FatalExceptionOverlay overlay;

  engine::Ref<Application> App() { return engine::FindObjectOfType<Application>(true); }
  // Frame-bounded waits that also give the real-time work beside the frames (the sign-in's
  // refused connection, the stores' writes) a moment per frame on a loaded machine.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }
  bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).IsValid(); }
  // A new player's start-up from the first scene: the consent accepted once it has shown,
  // then the welcome screen.
  bool StartThroughTheConsentToWelcome() {
    if (!engine::SceneManager::LoadScene(kLauncherScene)) return false;
    if (!StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()); }, 600)) return false;
    world.StepFrames(60);
    SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
    return StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }, 600);
  }
};

TEST_F(StartUpEndToEndTest, a_new_player_is_asked_for_consent_then_welcomed_and_a_restart_comes_back_there) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()); }, 600));
  auto app = App();
  ASSERT_TRUE(app);
  EXPECT_FALSE(app->initialized());  // still deciding the first screen
  EXPECT_FALSE(SplashScreen::Dismissed());
  // Held by reference: a fresh background may well sit at the old one's address.
  engine::Ref<ModalBackgroundRoot> firstBackground = engine::FindObjectOfType<ModalBackgroundRoot>(true);
  EXPECT_TRUE(firstBackground);
  world.StepFrames(60);  // the popup has finished showing
  SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }, 600));
  world.StepFrames(80);  // the splash fades
  EXPECT_TRUE(app->initialized());
  EXPECT_FALSE(engine::FindObjectOfType<SplashScreen>(true));

  // A fatal exception shows the overlay; Restart brings the start-up back without a
  // second splash, and the consent given holds.
  engine::GameObject::Create("Faulty")->AddComponent<Faulty>();
  // It comes a frame after the exception's stack was read, off the main thread.
  ASSERT_TRUE(StepUntil(
      [&] {
        Zintu::Services::ErrorAnalytics::StackTextWorker::WaitIdle();
        return static_cast<bool>(ErrorOverlay::Instance());
      },
      10));
  world.StepFrames(2);
  EXPECT_TRUE(ErrorOverlay::LastExceptionText().empty());  // production: nothing of the exception is kept
  ErrorOverlay::Instance()->DismissButton->Press();
  world.StepFrames(1);
  EXPECT_FALSE(app);  // destroyed with its scene root
  ASSERT_TRUE(StepUntil([&] { return App() && App()->initialized(); }, 600));
  EXPECT_TRUE(SceneRoot::GetInstance<WelcomeRoot>());
  EXPECT_FALSE(SceneRoot::GetInstance<GDPRPopupRoot>());
  EXPECT_FALSE(engine::FindObjectOfType<SplashScreen>(true));
  EXPECT_EQ(engine::FindObjectsOfType<Application>(true).size(), 1u);
  auto background = engine::FindObjectsOfType<ModalBackgroundRoot>(true);
  ASSERT_EQ(background.size(), 1u);
  EXPECT_FALSE(firstBackground);  // gone with the old scene root
  EXPECT_TRUE(background.front());  // and a fresh one made

}

TEST_F(StartUpEndToEndTest, the_welcome_screens_play_button_starts_the_first_round_with_the_tutorial) {
  ASSERT_TRUE(StartThroughTheConsentToWelcome());
  world.StepFrames(30);
  SceneRoot::GetInstance<WelcomeRoot>()->_tutorialButton->Press();
  EXPECT_TRUE(StepUntil([&] { return Loaded("Ingame"); }, 600));
  EXPECT_FALSE(Loaded("Welcome"));
}

}  // namespace

namespace {

TEST_F(StartUpEndToEndTest, online_without_a_social_network_the_login_fails_cleanly_and_the_welcome_screen_is_usable_again) {
  ASSERT_TRUE(StartThroughTheConsentToWelcome());
  world.StepFrames(30);
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  auto welcome = SceneRoot::GetInstance<WelcomeRoot>();
  welcome->_loginButton->Press();
  ASSERT_TRUE(StepUntil([&] { return welcome->_canvasGroup->interactable; }, 300));
  world.StepFrames(30);
  EXPECT_TRUE(SceneRoot::GetInstance<WelcomeRoot>());
  // Online, a login that never happened shows nothing (offline, the no-connection popup).
  EXPECT_FALSE(SceneRoot::HasInstance<PopupRoot>());
  auto app = App();
  ASSERT_TRUE(app && app->_blockInput);
  EXPECT_FALSE(app->_blockInput->IsBlocked());
}

// The social settings for one test.
struct ScopedSocialNetwork {
  explicit ScopedSocialNetwork(const std::string& graphUrl) {
    setenv("GAME_SOCIAL_GRAPH_URL", graphUrl.c_str(), 1);
    setenv("GAME_SOCIAL_ACCESS_TOKEN", "start-up-token", 1);
  }
  ~ScopedSocialNetwork() {
    unsetenv("GAME_SOCIAL_GRAPH_URL");
    unsetenv("GAME_SOCIAL_ACCESS_TOKEN");
  }
};

TEST_F(StartUpEndToEndTest, a_social_network_that_does_not_answer_leaves_the_start_up_on_its_way) {
  ScopedSocialNetwork social("http://127.0.0.1:" + std::to_string(engine::testing::ClosedPort()));
  ASSERT_TRUE(StartThroughTheConsentToWelcome());
  world.StepFrames(80);
  auto app = App();
  ASSERT_TRUE(app && app->initialized());
  EXPECT_FALSE(app->facebookManager()->IsLoggedIn());
}

}  // namespace
