// The double-experience offer on the desktop ad simulation: the game's own ads service,
// the simulation's thread and its overlay screen, played frame by frame until the
// watched video grants two hours of double experience. With GAME_SHOTS_DIR set the
// overlay is written there as a PNG in each format.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/boost_selection_adapter.h"
#include "economy/player/main_player.h"
#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "economy/player/round_transactions.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "meta/lives_and_ads/ad_offer_root.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov.h"
#include "shell/ads_overlay/ad_simulation_overlay.h"
#include "shell/effects/effect_manager.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_screens.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "social/ads/video_ads_manager.h"
#include "social/ads/video_ads_service.h"
#include "social/offline/offline_social_services.h"

namespace {

using namespace std::chrono_literals;

// Takes the place of the popups on screen: each reward is noted as "type amount", and the null
// routine returned means that nothing is played.
struct Popups : RewardPopups {
  std::vector<std::string> shown;
  engine::RoutinePtr Show(Kind, const std::string&, const std::string&, const RewardList& rewards, bool, bool) override {
    for (const auto& [type, amount] : rewards) shown.push_back(std::string(engine::EnumName(type)) + " " + std::to_string(amount));
    return nullptr;
  }
};

// The parameter is the format: true for landscape, false for portrait. Members are destroyed in
// reverse order, so the data root and the modal fixture outlive the services and the player
// declared after them.
struct AdOfferSimulationTest : ::testing::TestWithParam<bool> {
  engine::TempDataRoot dataRoot;
  ModalFixture fixture;
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};
  std::shared_ptr<Drumvale::DesktopQovSdk> simulation;
  std::shared_ptr<VideoAdsService> ads;
  std::shared_ptr<VideoAdsManager> manager;
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<BoostSelectionAdapter> adapter = std::make_shared<BoostSelectionAdapter>();
  std::vector<std::string> tracked;

  void SetUp() override {
    if (GetParam()) engine::Screen::SetSize(1280, 720);
    else engine::Screen::SetSize(720, 1280);
    // The saved format has to agree with the size set above: 2 goes with 1280x720, 1 with
    // 720x1280.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(GetParam() ? 2 : 1);
    LocalizationService::Instance().Initialize();
    engine::GameObject::Create("MainThreadComputationQueue")->AddComponent<MainThreadComputationQueue>();
    Drumvale::AdsSimulationSettings settings;
    // Both times are real time and kept short: the fill after 30 ms and the 600 ms of play fit
    // well inside the 3 s that Pump waits by default.
    settings.fillDelay = 30ms;
    settings.playTime = 600ms;
    simulation = std::make_shared<Drumvale::DesktopQovSdk>(settings);
    // The simulation goes in before the ads service is made and initialized, and TearDown takes it
    // out again.
    Drumvale::Qov::Use(simulation);
    VideoAdsService::Settings adsSettings;
    // The overlay is installed by this hook when a video is about to be shown, which is why the
    // test has to wait for its instance after pressing the watch button.
    adsSettings.beforeShow = [] { AdSimulationOverlay::Install(); };
    // Each tracking call is kept as its name and user action, such as "video_ads start", in the
    // order the calls arrive; the test compares that order at its end.
    adsSettings.trackingSink = [this](const std::string& call, Zintu::Services::Tracking::ParameterMap p) {
      tracked.push_back(call + " " + p.TextOf("user_action"));
    };
    ads = std::make_shared<VideoAdsService>(adsSettings);
    manager = std::make_shared<VideoAdsManager>(ads);

    auto& injector = fixture.context.Injector;
    // One player is bound under both its class and its interface, so whatever asks for either
    // works on the same state.
    injector.Bind<MainPlayer>(player);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    injector.Bind<IVideoAdsService>(ads);
    injector.Bind<IVideoAdsManager>(manager);
    injector.Bind<NetworkStateChangeManager>(std::make_shared<NetworkStateChangeManager>());
    injector.Bind<UserSettings>(nullptr);
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    injector.Bind<IBackend>(nullptr);
    injector.Bind<IFacebookManager>(std::make_shared<OfflineFacebookManager>());
    injector.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
    injector.Bind<RewardPopups>(popups);
    injector.Bind<ViewModelController>(std::make_shared<PlayerViewModelController>());
    injector.BindReference<EffectManager>(*engine::GameObject::Create("Effects")->AddComponent<EffectManager>());
    // The adapter is injected only after the last binding and PostBindings, as it is filled from
    // the table built above.
    injector.PostBindings();
    injector.Inject(*adapter);
    player->Initialize();
    UpdateFromGameStateTransaction::GameState state;
    // The feature text below lists the offer under level 4, so a player at level 5 has it
    // unlocked.
    state.Level = 5;
    UpdateFromGameStateTransaction toLevel5(state, "ad offer test");
    player->ExecuteTransaction(toLevel5);
    features->InitializeFromText(R"({"4": ["DoubleXpVideoAd"]})");
    RegisterModalBackgroundScreen();
    RegisterMenuModalScreens();
    RegisterAdOfferScreen();
    RegisterAdSimulationOverlayScreen();
    // The modal background has to be loaded before an offer can open over it. A failure here ends
    // SetUp, and the test body is then not run.
    ASSERT_TRUE(fixture.RunUntilDone(fixture.Start(fixture.modals->LoadModalBackground())));
    ads->Initialize();
    manager->Initialize();
  }
  void TearDown() override {
    // The shared slot is emptied before the fixture drops its own pointer, so the next format's
    // test does not start with this simulation still in place.
    Drumvale::Qov::Use(nullptr);
    simulation.reset();
  }
  // Frames with real time between them, as the simulation's thread counts real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds atMost = 3s) {
    // The limit is in real time, not in frames. A frame is stepped before each check and 2 ms are
    // slept after a failed one, so the default 3 s allow at most about 1500 frames.
    const auto end = std::chrono::steady_clock::now() + atMost;
    while (std::chrono::steady_clock::now() < end) {
      fixture.world.Step();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
  void Shot(const std::string& name) {
    // Without the variable, or with an empty one, nothing is rendered. Otherwise the format ends
    // the name, as in "double-xp-simulated-video-landscape.png".
    const char* dir = std::getenv("GAME_SHOTS_DIR");
    if (!dir || !*dir) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
};

TEST_P(AdOfferSimulationTest, TheWatchedSimulatedVideoGrantsDoubleExperience) {
  // The offer depends on a filled video, so the adapter is asked only once the service reports
  // one.
  ASSERT_TRUE(Pump([&] { return ads->GetState() == VideoAdsState::OffersAvailable; }));
  auto offer = adapter->TryShowAdOffer();
  ASSERT_TRUE(offer);
  auto run = fixture.Start(offer);
  // The root exists before its transition has ended; the press waits until the screen is shown and
  // takes input, as a player's would.
  ASSERT_TRUE(Pump([] {
    auto root = SceneRoot::GetInstance<AdOfferRoot>();
    return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
  }));
  SceneRoot::GetInstance<AdOfferRoot>()->_watchAdBtn->Press();
  ASSERT_TRUE(Pump([] {
    auto overlay = AdSimulationOverlay::Instance();
    return overlay && overlay->Panel->activeSelf();
  }));
  // The frame rate is down to 15 while the overlay is up and has to be back at 60 once the run is
  // over.
  EXPECT_EQ(engine::Application::targetFrameRate(), 15);
  const auto halfWay = std::chrono::steady_clock::now() + 300ms;
  // This is a plain wait, so Pump's result is not looked at: frames go on for 300 ms, half of the
  // 600 ms of play, and the picture is taken with the video still running.
  Pump([&] { return std::chrono::steady_clock::now() >= halfWay; });
  Shot("double-xp-simulated-video");
  ASSERT_TRUE(Pump([&] { return run->IsDone(); }));
  EXPECT_FALSE(run->IsFaulted());
  // The overlay's instance outlives the video; only its panel is switched off.
  EXPECT_FALSE(AdSimulationOverlay::Instance()->Panel->activeSelf());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  ASSERT_TRUE(player->DoubleXpEndDateTime());
  // The reward's amount is 0: the length of the boost shows in the player's end time, not in the
  // popup.
  EXPECT_EQ(popups->shown, std::vector<std::string>{"DoubleXp 0"});
  EXPECT_EQ(manager->CurrentDailyViews(), 1);
  std::vector<std::string> video;
  for (const auto& t : tracked)
    if (t.rfind("video_ads", 0) == 0) video.push_back(t);
  // Checked before the resize, which would otherwise fill a shorter list up with empty strings.
  ASSERT_GE(video.size(), 4u);
  video.resize(4);  // then the refresh's own request and fill
  EXPECT_EQ(video, (std::vector<std::string>{"video_ads request", "video_ads fill", "video_ads start", "video_ads end"}));
}

// Bool() gives false and true, so the test runs once in portrait and once in landscape, named
// accordingly.
INSTANTIATE_TEST_SUITE_P(Formats, AdOfferSimulationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
