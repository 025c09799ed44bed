/*
 * Drives the browser video service through its scene proxy, feeding in the page's JSON answers by
 * hand. The fixture records the announced states and counts the initialised signals, so the tests
 * see what listeners were told as well as the state held. The first test is one sequence from
 * start-up through two watches, each step building on the state the one before it left. The second
 * feeds in text that has to be dropped.
 */
#include "social/ads/webgl_video_ads_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "shell/neighbours/rewarded_video_playback.h"

namespace {

struct WebGLVideosTest : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<WebGLVideoAdsService> videos =
      std::make_shared<WebGLVideoAdsService>([](const std::string&, Zintu::Services::Tracking::ParameterMap) {});
  std::vector<VideoAdsState> announced;
  int initialised = 0;
  engine::Ref<WebGLVideoAdsProxy> proxy;

  // The listeners go in before Initialize so that nothing it announces is missed. The
  // NotInitialized it sets is the state already held and is not announced, which is why the first
  // test sees just Idle.
  WebGLVideosTest() {
    videos->VideoAdsStatusUpdatedSignal().AddListener([this](VideoAdsState s) { announced.push_back(s); });
    videos->VideoAdsInitialisedSignal().AddListener([this] { ++initialised; });
    videos->Initialize();
    auto object = engine::GameObject::Find(WebGLVideoAdsService::ProxyName);
    if (object) proxy = object->GetComponent<WebGLVideoAdsProxy>();
  }
};

TEST_F(WebGLVideosTest, TheProxyStartsTheServiceAfterThreeSecondsAndCarriesThePagesAnswers) {
  ASSERT_TRUE(proxy);
  EXPECT_EQ(videos->GetState(), VideoAdsState::NotInitialized);
  // 170 frames make about 2.83 s, short of the 3 s wait; 20 more make about 3.17 s, past it.
  world.StepFrames(170, 1.0 / 60.0);
  EXPECT_EQ(initialised, 0);
  world.StepFrames(20, 1.0 / 60.0);
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(announced, std::vector<VideoAdsState>{VideoAdsState::Idle});
  announced.clear();

  proxy->OnRequestCallback(R"({"success": true, "available": true})");
  EXPECT_EQ(videos->GetState(), VideoAdsState::OffersAvailable);
  proxy->OnRequestCallback(R"({"success": true, "available": true})");  // unchanged: not announced
  EXPECT_EQ(announced, std::vector<VideoAdsState>{VideoAdsState::OffersAvailable});

  // While a video is watched, availability waits; the show answer ends the watch first.
  auto playback = std::make_shared<RewardedVideoPlayback>(videos, nullptr, "weekly");
  ASSERT_TRUE(playback->MoveNext());
  EXPECT_TRUE(videos->Watching());
  proxy->OnRequestCallback(R"({"success": true, "available": false})");
  EXPECT_EQ(videos->GetState(), VideoAdsState::OffersAvailable);
  proxy->OnShowCallback(R"({"success": true, "available": false})");
  EXPECT_FALSE(playback->MoveNext());
  EXPECT_EQ(playback->Result(), VideoAdOutcome::End);
  EXPECT_EQ(videos->GetState(), VideoAdsState::OffersUnavailable);

  announced.clear();
  // A watch starts whatever the state, here OffersUnavailable. The failed answer then gives two
  // changes: the abort, then the new availability.
  videos->ShowVideoAd();
  proxy->OnShowCallback(R"({"success": false, "available": true})");
  EXPECT_EQ(announced, (std::vector<VideoAdsState>{VideoAdsState::AbortedOffer, VideoAdsState::OffersAvailable}));
}

TEST_F(WebGLVideosTest, MalformedAnswersChangeNothing) {
  ASSERT_TRUE(proxy);
  for (const char* text : {"", "nope", "[1,2]", R"({"success": "yes", "available": true})", "{\"available\": tru"}) {
    SCOPED_TRACE(text);
    proxy->OnRequestCallback(text);
    proxy->OnShowCallback(text);
    EXPECT_EQ(videos->GetState(), VideoAdsState::NotInitialized);
  }
  EXPECT_TRUE(announced.empty());
  // A missing field keeps its default and the answer still counts; a field of the wrong type, as
  // in the list above, does not.
  EXPECT_EQ(WebGLVideoAdResponse::Parse(R"({"available": true})")->available, true);
}

}  // namespace
