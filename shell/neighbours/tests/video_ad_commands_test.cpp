/*
 * Runs the commands that show and refresh ads against test services that answer at once and count
 * their calls. Watch drives one showing to its end; the fake video service announces the state
 * chosen in endState, and the command's result, log and follow-up load are then checked. The
 * fixture binds one UserSettings object for the command and shares it with the fake question, so
 * an answer given in one showing is known in the next. The counters run on through a test, so
 * loops compare with a value taken just before the call.
 */
#include "shell/neighbours/video_ad_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/coroutine.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

// Plays at once: shown, the video announces Playing and then its end state.
struct Videos : StubVideoAdsService {
  VideoAdsState endState = VideoAdsState::CompletedOffer;
  int shows = 0, loads = 0;
  std::vector<std::string> log;  // what ran, in order
  Videos() { ready = true; }
  void ShowVideoAd() override {
    log.push_back("show");
    // The call is logged even when no video is ready, but it is not counted as a showing and
    // announces nothing.
    if (!ready) return;
    ++shows;
    Announce(VideoAdsState::Playing);
    // Both announcements go out before ShowVideoAd returns, so a listener added after the call
    // would miss them. `state` keeps the end state afterwards.
    Announce(endState);
  }
  void LoadVideoAd() override { ++loads; }
};

// The tailored-ads question, answered (marked seen) when its routine runs.
struct Question : TailoredAdsPopups {
  std::shared_ptr<UserSettings> settings;
  std::shared_ptr<Videos> videos;
  engine::RoutinePtr ShowTailoredAdsPopup() override {
    videos->log.push_back("question");
    // The settings are passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, whereas captures would die with the temporary lambda while the routine may still
    // have to run.
    return [](std::shared_ptr<UserSettings> settings) -> engine::Coroutine {
      settings->MarkSeen();
      co_return;
    }(settings).Share();
  }
};

struct VideoAdCommandsTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;  // the frame rate belongs to a running world
  engine::LogCapture log;
  Injection::Injector injector;
  // Takes the injector declared just above; members are built in declaration order, so the two
  // must not be swapped.
  CommandFactory factory{injector};
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<Question> question = std::make_shared<Question>();

  VideoAdCommandsTest() {
    // The same object is bound for the command below, so MarkSeen in the question changes what the
    // command reads.
    question->settings = settings;
    question->videos = videos;
    injector.Bind<Foundation::CoroutineRunner>(nullptr);
    injector.Bind<IVideoAdsService>(videos);
    injector.Bind<IVideoAdsManager>(nullptr);
    injector.Bind<UserSettings>(settings);
    injector.Bind<TailoredAdsPopups>(question);
  }
  // Drives the routine to its end before reading Result, since the outcome is known only once the
  // video has announced its end state.
  VideoAdOutcome Watch(const std::string& origin) {
    auto command = factory.Get<ShowVideoAdCommand>();
    engine::RunToEnd(command->Run(origin));
    return command->Result;
  }
  // Finds the text anywhere in a captured message. Entries pile up until log.Clear(), so a check
  // for one run needs a clear before it.
  bool Logged(const std::string& text) const {
    for (const auto& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(VideoAdCommandsTest, TheTailoredAdsQuestionComesBeforeTheFirstVideoOnly) {
  EXPECT_EQ(Watch("weekly"), VideoAdOutcome::End);
  EXPECT_EQ(Watch("weekly"), VideoAdOutcome::End);
  // One question for two showings: the first run marks the settings as seen, and the second goes
  // straight to the video.
  EXPECT_EQ(videos->log, (std::vector<std::string>{"question", "show", "show"}));
  EXPECT_TRUE(settings->TailoredAdsPopupSeen());
}

TEST_F(VideoAdCommandsTest, TheResultFollowsTheStateTheServiceAnnouncesAndARefreshFollows) {
  // Answered in advance, so the question stays out of these runs.
  settings->MarkSeen();
  struct Case {
    VideoAdsState announced;
    VideoAdOutcome expected;
    bool unexpected;
  };
  // Idle and OffersAvailable are no proper end of a showing: they count as Fail like an error, but
  // must also leave the "Unexpected" message.
  for (const Case& c : {Case{VideoAdsState::CompletedOffer, VideoAdOutcome::End, false},
                        Case{VideoAdsState::AbortedOffer, VideoAdOutcome::Cancel, false},
                        Case{VideoAdsState::OffersUnavailable, VideoAdOutcome::Fail, false},
                        Case{VideoAdsState::Error, VideoAdOutcome::Fail, false},
                        Case{VideoAdsState::Idle, VideoAdOutcome::Fail, true},
                        Case{VideoAdsState::OffersAvailable, VideoAdOutcome::Fail, true}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.announced)));
    // Without this, a message from an earlier case would satisfy the checks of this one.
    log.Clear();
    videos->endState = c.announced;
    const int loads = videos->loads;
    EXPECT_EQ(Watch("spinner"), c.expected);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Logged("Unexpected VideoAdsService state while watching an ad " +
                     std::string(engine::EnumName(c.announced))),
              c.unexpected);
    EXPECT_TRUE(Logged("ShowVideoAdCommand: Finished"));
    EXPECT_EQ(videos->loads, loads + 1);  // the state after the video is neither Playing nor NotInitialized
  }
  // Nothing ready: Fail at once, with nothing shown.
  videos->ready = false;
  const int shows = videos->shows;
  EXPECT_EQ(Watch("spinner"), VideoAdOutcome::Fail);
  EXPECT_EQ(videos->shows, shows);
}

TEST_F(VideoAdCommandsTest, RefreshesLoadOnlyWhenNothingIsOnItsWayOrPlaying) {
  // Walks the states by number, so a state with a value above 7 would need a higher bound here and
  // in the loop below.
  for (int i = 0; i <= 7; ++i) {
    const auto state = static_cast<VideoAdsState>(i);
    videos->state = state;
    const int loads = videos->loads;
    factory.Get<RefreshVideoAdsCommand>()->Execute();
    const bool skipped = state == VideoAdsState::NotInitialized || state == VideoAdsState::Playing;
    EXPECT_EQ(videos->loads, loads + (skipped ? 0 : 1)) << engine::EnumName(state);
  }
  struct Interstitials : StubInterstitialAdsService {
    int loads = 0;
    void LoadInterstitial() override { ++loads; }
  };
  auto interstitials = std::make_shared<Interstitials>();
  // Only this test needs the interstitial service, so it is bound here, before the command that
  // uses it is requested.
  injector.Bind<IInterstitialAdsService>(interstitials);
  for (int i = 0; i <= 7; ++i) {
    const auto state = static_cast<InterstitialAdState>(i);
    interstitials->state = state;
    log.Clear();
    const int loads = interstitials->loads;
    factory.Get<RefreshInterstitialAdCommand>()->Execute();
    // Unlike the video rule, an offer that is already available also stops the refresh.
    const bool skipped = state == InterstitialAdState::RefreshingOffer || state == InterstitialAdState::OfferAvailable;
    EXPECT_EQ(interstitials->loads, loads + (skipped ? 0 : 1)) << engine::EnumName(state);
    // Compared with `skipped` rather than just expected, so the message must also be absent
    // whenever a load did happen.
    EXPECT_EQ(Logged("RefreshInterstitialAdCommand: NOT refreshing; state=" + std::string(engine::EnumName(state))),
              skipped);
  }
}

}  // namespace
