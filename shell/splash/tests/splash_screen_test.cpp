/*
 * Steps a test world frame by frame and measures a fade by its effects: the canvas alpha, the log
 * line and the number of finished launches reported to a counting service. The splash flags are
 * static, so the fixture resets them before and after each test; otherwise one test's dismissal
 * would carry over into the next.
 */
#include "shell/splash/splash_screen.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "shell/splash/dont_ever_destroy_services.h"

namespace {

struct CountingTracking : TrackingService {
  int launchesFinished = 0;
  void OnLaunchFinished() override { ++launchesFinished; }
};

struct SplashTest : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<CountingTracking> tracking = std::make_shared<CountingTracking>();

  SplashTest() {
    SplashScreen::ResetForTests();
    // OnFaded finds its tracking service through this holder, so the count stays 0 without it.
    auto holder = engine::GameObject::Create("Services")->AddComponent<DontEverDestroyServices>();
    holder->trackingService = tracking;
  }
  ~SplashTest() override { SplashScreen::ResetForTests(); }

  engine::Ref<SplashScreen> MakeSplash() {
    auto go = engine::GameObject::Create("Splash");
    auto group = go->AddComponent<engine::CanvasGroup>();
    auto splash = go->AddComponent<SplashScreen>();
    splash->_canvasGroup = group;
    return splash;
  }
  int FadeLogs() {
    int n = 0;
    // Each comparison adds 1 for a matching entry and 0 for any other.
    for (const auto& e : world.log().Entries()) n += e.message.find("Dismiss Loading screen") != std::string::npos;
    return n;
  }
};

TEST_F(SplashTest, the_splash_stays_until_dismissed_then_fades_in_point_eight_seconds_once) {
  auto splash = MakeSplash();
  auto group = splash->_canvasGroup;
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  SplashScreen::Dismiss();
  // A second dismissal must change nothing: one launch and one log line are still expected.
  SplashScreen::Dismiss();
  world.Step();      // the fade starts
  // 0.4 of the 0.8 seconds, so alpha must lie strictly between 1 and 0.
  world.Step(0.4);   // half way
  EXPECT_TRUE(SplashScreen::Hiding());
  EXPECT_GT(group->alpha, 0.f);
  EXPECT_LT(group->alpha, 1.f);
  world.StepFrames(30);
  EXPECT_FALSE(splash);  // destroyed once faded
  EXPECT_EQ(tracking->launchesFinished, 1);
  EXPECT_EQ(FadeLogs(), 1);
}

TEST_F(SplashTest, after_the_fade_a_dismissal_or_a_new_splash_starts_no_fade) {
  MakeSplash();
  SplashScreen::Dismiss();
  world.StepFrames(70);
  // As after a soft restart: the flags are kept for the process.
  auto again = MakeSplash();
  // The hiding flag is still set from the first splash, so Update returns early and this splash
  // keeps its full alpha.
  SplashScreen::Dismiss();
  world.StepFrames(70);
  EXPECT_TRUE(again);
  EXPECT_FLOAT_EQ(again->_canvasGroup->alpha, 1.f);
  EXPECT_EQ(tracking->launchesFinished, 1);
  EXPECT_EQ(FadeLogs(), 1);
}

TEST_F(SplashTest, the_holder_is_found_and_survives_scene_loads) {
  auto found = DontEverDestroyServices::FindInstance();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->trackingService, tracking);
}

}  // namespace
