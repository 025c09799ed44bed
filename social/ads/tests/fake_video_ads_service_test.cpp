/*
 * Runs the fake ads service in a test world whose frames are stepped by hand, first on its own and
 * then under the real playback routine. Time advances only through Seconds, and each announced
 * state is collected in a list that the tests compare. The service is initialised before listeners
 * are added, as Initialize replaces the signals.
 */
#include "social/ads/fake_video_ads_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "shell/neighbours/rewarded_video_playback.h"

namespace {

struct FakeVideosTest : ::testing::Test {
  // Declared first because members are built in order, and the runner's game object is created in
  // this world.
  engine::TestWorld world;
  engine::Ref<Foundation::CoroutineRunner> runner =
      engine::GameObject::Create("Runner")->AddComponent<Foundation::CoroutineRunner>();
  std::shared_ptr<FakeVideoAdsService> videos = std::make_shared<FakeVideoAdsService>(
      runner.Get(), [](const std::string&, Zintu::Services::Tracking::ParameterMap) {});
  std::vector<VideoAdsState> announced;
  int initialised = 0;

  void SetUpService() {
    videos->Initialize();  // makes new signals: listen after it
    videos->VideoAdsStatusUpdatedSignal().AddListener([this](VideoAdsState s) { announced.push_back(s); });
  }
  // The extra frame makes up for rounding down and carries the time just past the mark: 0.4
  // seconds gives 24 + 1 = 25 frames.
  void Seconds(double seconds) { world.StepFrames(static_cast<int>(seconds * 60) + 1, 1.0 / 60.0); }
};

TEST_F(FakeVideosTest, FiveVideosEachCompletingAfterThreeRealSecondsThenNoneAvailable) {
  videos->VideoAdsInitialisedSignal().AddListener([this] { ++initialised; });  // dropped by Initialize
  SetUpService();
  EXPECT_EQ(videos->GetState(), VideoAdsState::Idle);
  EXPECT_EQ(initialised, 0);
  // Half a second lies between the two checks below: 25 frames are about 0.42 seconds, and 13 more
  // make about 0.63.
  videos->CI_SetRefreshTime(0.5f);
  for (int i = 0; i < FakeVideoAdsService::InitialVideos; ++i) {
    SCOPED_TRACE(i);
    announced.clear();
    videos->LoadVideoAd();
    Seconds(0.4);
    EXPECT_TRUE(announced.empty());
    Seconds(0.2);
    EXPECT_EQ(announced, std::vector<VideoAdsState>{VideoAdsState::OffersAvailable});
    EXPECT_TRUE(videos->IsVideoAdReady());
    videos->ShowVideoAd();
    // Stops just short of the three-second video: 175 frames are about 2.92 seconds, so the list
    // still holds only OffersAvailable. The next 13 frames pass the end.
    Seconds(2.9);
    EXPECT_EQ(announced.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(announced.back(), VideoAdsState::CompletedOffer);
    EXPECT_FALSE(videos->IsVideoAdReady());
  }
  EXPECT_EQ(videos->AvailableVideos(), 0);
  videos->LoadVideoAd();
  Seconds(0.6);
  EXPECT_EQ(announced.back(), VideoAdsState::OffersUnavailable);
  // Every state it is given is announced, changed or not.
  announced.clear();
  videos->CI_SetStatus(VideoAdsState::Error);
  videos->CI_SetStatus(VideoAdsState::Error);
  EXPECT_EQ(announced, (std::vector<VideoAdsState>{VideoAdsState::Error, VideoAdsState::Error}));
}

TEST_F(FakeVideosTest, AShowCommandPlaysItsVideoToTheEnd) {
  SetUpService();
  // Sets the state directly, so the routine finds a video ready without a load and its delay.
  videos->CI_SetStatus(VideoAdsState::OffersAvailable);
  auto playback = std::make_shared<RewardedVideoPlayback>(videos, nullptr, "weekly");
  auto handle = runner->StartRoutine(playback);
  Seconds(3.1);
  EXPECT_TRUE(handle->IsDone());
  EXPECT_EQ(playback->Result(), VideoAdOutcome::End);
}

}  // namespace
