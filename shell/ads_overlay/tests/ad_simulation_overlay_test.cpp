// The simulation's overlay: a rewarded video counts down and may be closed early; an
// interstitial may be clicked; nothing shows without an ad.
#include "shell/ads_overlay/ad_simulation_overlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/renderer.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov.h"
#include "sdk/ad_mediation/tests/recording_qov_listener.h"
#include "shell/localization/localization_service.h"

namespace {

using namespace std::chrono_literals;

// The parameter picks the screen shape: true is landscape, false portrait.
struct OverlayTest : ::testing::TestWithParam<bool> {
  engine::TestWorld world;
  engine::Renderer renderer{1};
  std::shared_ptr<Drumvale::DesktopQovSdk> simulation;
  std::shared_ptr<Drumvale::testing::RecordingQovListener> listener = std::make_shared<Drumvale::testing::RecordingQovListener>();

  // Order matters here: the simulation is put in place before the overlay exists, and the screen
  // is registered before Install, which does nothing for an unknown scene.
  void SetUp() override {
    if (GetParam()) engine::Screen::SetSize(1280, 720);
    else engine::Screen::SetSize(720, 1280);
    LocalizationService::Instance().Initialize();
    Drumvale::AdsSimulationSettings settings;
    settings.fillDelay = 10ms;
    // Long enough that a test can close the video well before it would complete.
    settings.playTime = 5s;
    simulation = std::make_shared<Drumvale::DesktopQovSdk>(settings);
    Drumvale::Qov::Use(simulation);
    simulation->Initialize("4029157736", listener);
    RegisterAdSimulationOverlayScreen();
    AdSimulationOverlay::Install();
    // Gives the additive load and the overlay's Start frames to run in before a test looks at the
    // panel.
    world.StepFrames(2);
  }
  void TearDown() override {
    // Qov lets go of the simulation before the fixture drops its own pointer.
    Drumvale::Qov::Use(nullptr);
    simulation.reset();
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("GAME_SHOTS_DIR");
    // Pictures are written only when the variable names a folder, so ordinary runs skip the
    // rendering.
    if (!dir || !*dir) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
  // Waits (two seconds at most) for that report from the simulation's thread.
  bool Reported(const std::string& event) {
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < end) {
      // Searches the whole history, so an event reported before the call also counts. An event
      // that a test expects twice could not be told apart this way.
      for (const auto& e : listener->Events())
        if (e == event) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  void Load(const char* placement) {
    // Wrapping the placement in a string compares the text; two char pointers would compare
    // addresses.
    if (std::string(placement) == Drumvale::Qov::DEFAULT_REWARDED) simulation->LoadRewardedVideo(placement);
    else simulation->LoadInterstitial(placement);
    // Showing an ad needs a loaded one, so this waits for the report. A failed ASSERT leaves only
    // this helper, and the calling test carries on.
    ASSERT_TRUE(Reported(std::string("loaded ") + placement + (std::string(placement) == Drumvale::Qov::DEFAULT_REWARDED
                                                                    ? " REWARDED_VIDEO "
                                                                    : " INTERSTITIAL ") +
                         Drumvale::DesktopQovSdk::Provider));
  }
};

TEST_P(OverlayTest, AVideoCountsDownAndClosingItEarlyReportsACloseWithoutCompletion) {
  auto overlay = AdSimulationOverlay::Instance();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->Panel->activeSelf());
  Load(Drumvale::Qov::DEFAULT_REWARDED);
  simulation->ShowRewardedVideo(Drumvale::Qov::DEFAULT_REWARDED);
  // The overlay polls, so it needs frames after the show call before its panel changes.
  world.StepFrames(2);
  ASSERT_TRUE(overlay->Panel->activeSelf());
  EXPECT_EQ(overlay->TitleLabel->text, "Rewarded video (simulated)");
  // Rounding up keeps the label at 5 through the first second of the 5 second play time, which
  // leaves room for slow frames.
  EXPECT_EQ(overlay->CountdownLabel->text, "Reward in 5 s");
  EXPECT_FALSE(overlay->ClickButton->gameObject().activeSelf());
  Shot("ad-simulation-video");
  // Invokes the button's event directly, which checks the listener added in Start without needing
  // pointer input.
  overlay->CloseButton->onClick.Invoke();
  EXPECT_TRUE(Reported("closed Default Rewarded REWARDED_VIDEO"));
  world.StepFrames(2);
  EXPECT_FALSE(overlay->Panel->activeSelf());
  // rfind from position 0 matches only at the start of the text, so this fails on any report that
  // begins with "completed".
  for (const auto& e : listener->Events()) EXPECT_EQ(e.rfind("completed", 0), std::string::npos) << e;
}

TEST_P(OverlayTest, AnInterstitialOffersItsClick) {
  auto overlay = AdSimulationOverlay::Instance();
  ASSERT_TRUE(overlay);
  Load(Drumvale::Qov::DEFAULT_INTERSTITIAL);
  simulation->ShowInterstitial(Drumvale::Qov::DEFAULT_INTERSTITIAL);
  world.StepFrames(2);
  ASSERT_TRUE(overlay->Panel->activeSelf());
  EXPECT_EQ(overlay->TitleLabel->text, "Interstitial ad (simulated)");
  // The video test expects the same button hidden; here the offer to click must be there.
  EXPECT_TRUE(overlay->ClickButton->gameObject().activeSelf());
  Shot("ad-simulation-interstitial");
  overlay->ClickButton->onClick.Invoke();
  EXPECT_TRUE(Reported("clicked Default Interstitial INTERSTITIAL"));
  // The click does not end the ad: closing afterwards must still produce its own report.
  overlay->CloseButton->onClick.Invoke();
  EXPECT_TRUE(Reported("closed Default Interstitial INTERSTITIAL"));
}

// Runs each test twice, once for each screen shape, and names the runs after the shape.
INSTANTIATE_TEST_SUITE_P(Formats, OverlayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
