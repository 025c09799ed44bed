/*
 * Drives the simulated ad SDK through loading, showing, clicking and closing with millisecond
 * timings, and compares the exact texts that reach a recording listener. The SDK tests build an
 * SDK, pass the listener through Initialize, then load and show. Reports arrive on another thread,
 * so steps are separated by WaitFor with a running total of reports, not a count per step. The
 * last test needs no SDK and checks only how settings text is parsed.
 */
#include "sdk/ad_mediation/desktop_qov_sdk.h"

#include <gtest/gtest.h>

#include "engine/runtime/log_capture.h"
#include "sdk/ad_mediation/qov.h"
#include "sdk/ad_mediation/tests/recording_qov_listener.h"

namespace Drumvale {
namespace {

using namespace std::chrono_literals;
using testing::RecordingQovListener;
using Events = std::vector<std::string>;

constexpr const char* R = Qov::DEFAULT_REWARDED;
constexpr const char* I = Qov::DEFAULT_INTERSTITIAL;

// GoogleTest builds a fresh fixture for each test, so the listener starts empty and WaitFor totals
// count from zero.
struct Simulation : ::testing::Test {
  // The default 60ms play ends well inside WaitFor's two-second limit. Tests that close the ad
  // themselves pass 10s, so that it cannot run out first.
  AdsSimulationSettings Fast(SimulatedOutcome outcome = SimulatedOutcome::Fill, std::chrono::milliseconds play = 60ms) {
    AdsSimulationSettings s;
    s.fillDelay = 20ms;
    s.playTime = play;
    s.outcome = outcome;
    return s;
  }
  std::shared_ptr<RecordingQovListener> listener = std::make_shared<RecordingQovListener>();
};

TEST_F(Simulation, RewardedVideoLoadsPlaysCompletesThenClosesAllReportedFromItsOwnThread) {
  DesktopQovSdk sdk(Fast());
  sdk.Initialize("app", listener);
  EXPECT_FALSE(sdk.IsRewardedVideoReady(R));
  sdk.LoadRewardedVideo(R);
  sdk.LoadRewardedVideo(R);  // a second load while one is on its way adds nothing
  EXPECT_EQ(listener->WaitFor(2),
            (Events{"loaded Default Rewarded REWARDED_VIDEO Desktop simulation", "state Default Rewarded REWARDED_VIDEO AVAILABLE"}));
  EXPECT_TRUE(sdk.IsRewardedVideoReady(R));
  // Same placement name, other ad type: a loaded video must not count as a ready interstitial.
  EXPECT_FALSE(sdk.IsInterstitialReady(R));

  sdk.ShowRewardedVideo(R);
  // Nothing is waited for after the show, so the ad must be used up before ShowRewardedVideo
  // returns.
  EXPECT_FALSE(sdk.IsRewardedVideoReady(R));
  ASSERT_TRUE(sdk.NowShowing());
  EXPECT_EQ(sdk.NowShowing()->placement, R);
  // Two reports from the load plus five from the show make 7; begin() + 2 then skips the load's
  // pair.
  const auto events = listener->WaitFor(7);
  EXPECT_EQ(Events(events.begin() + 2, events.end()),
            (Events{"opened Default Rewarded REWARDED_VIDEO", "impression Default Rewarded REWARDED_VIDEO",
                    "state Default Rewarded REWARDED_VIDEO UNAVAILABLE", "completed Default Rewarded coins 1",
                    "closed Default Rewarded REWARDED_VIDEO"}));
  EXPECT_FALSE(sdk.NowShowing());
  for (const auto id : listener->Threads()) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, sdk.ReportThread());
  }
}

TEST_F(Simulation, ClosingAVideoEarlyClosesWithoutCompletion) {
  DesktopQovSdk sdk(Fast(SimulatedOutcome::Fill, 10s));
  sdk.Initialize("app", listener);
  sdk.LoadRewardedVideo(R);
  listener->WaitFor(2);
  sdk.ShowRewardedVideo(R);
  // Two load reports plus opened, impression and UNAVAILABLE make 5, so the video is known to be
  // open before it is closed.
  listener->WaitFor(5);
  sdk.CloseShowing();
  const auto events = listener->WaitFor(6);
  // WaitFor also returns when its time runs out, so the size is asserted before back() is used.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events.back(), "closed Default Rewarded REWARDED_VIDEO");
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(listener->Events().size(), 6u);  // no completion afterwards
  EXPECT_FALSE(sdk.NowShowing());
}

TEST_F(Simulation, FailuresToLoadAndToShow) {
  // One row per way to fail: whether to load first, and the full list of reports expected from
  // load and show together.
  struct Case {
    const char* name;
    SimulatedOutcome outcome;
    bool load;
    Events expected;
  };
  const Case cases[] = {
      {"no fill", SimulatedOutcome::NoFill, true, {"failedToLoad Default Rewarded REWARDED_VIDEO No fill",
                                                   "failedToShow Default Rewarded REWARDED_VIDEO No ad ready"}},
      {"none ready", SimulatedOutcome::Fill, false, {"failedToShow Default Rewarded REWARDED_VIDEO No ad ready"}},
      {"failed show", SimulatedOutcome::FailShow, true,
       {"loaded Default Rewarded REWARDED_VIDEO Desktop simulation", "state Default Rewarded REWARDED_VIDEO AVAILABLE",
        "failedToShow Default Rewarded REWARDED_VIDEO Simulated show failure"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder per row keeps the reports of one case out of the next one's count.
    auto recorder = std::make_shared<RecordingQovListener>();
    DesktopQovSdk sdk(Fast(c.outcome));
    sdk.Initialize("app", recorder);
    if (c.load) {
      sdk.LoadRewardedVideo(R);
      // The last expected text comes from the show, so the load accounts for the rest: 2 - 1 = 1
      // for no fill, 3 - 1 = 2 for a failed show.
      recorder->WaitFor(c.expected.size() - 1);
    }
    sdk.ShowRewardedVideo(R);
    EXPECT_EQ(recorder->WaitFor(c.expected.size()), c.expected);
    EXPECT_FALSE(sdk.NowShowing());
  }
}

TEST_F(Simulation, InterstitialIsClickedAndClosedByTheOverlayOrClosesItselfWhenItsTimeIsUp) {
  DesktopQovSdk sdk(Fast(SimulatedOutcome::Fill, 10s));
  sdk.Initialize("app", listener);
  sdk.LoadInterstitial(I);
  listener->WaitFor(2);
  EXPECT_TRUE(sdk.IsInterstitialReady(I));
  sdk.ShowInterstitial(I);
  listener->WaitFor(5);
  sdk.ClickShowing();
  sdk.CloseShowing();
  const auto events = listener->WaitFor(7);
  EXPECT_EQ(Events(events.begin() + 5, events.end()),
            (Events{"clicked Default Interstitial INTERSTITIAL", "closed Default Interstitial INTERSTITIAL"}));

  auto unattended = std::make_shared<RecordingQovListener>();
  DesktopQovSdk selfClosing(Fast(SimulatedOutcome::Fill, 30ms));
  selfClosing.Initialize("app", unattended);
  selfClosing.LoadInterstitial(I);
  unattended->WaitFor(2);
  selfClosing.ShowInterstitial(I);
  // Two load reports, three on opening and the close make 6; an interstitial has no completion
  // report, so it ends one short of a video's 7.
  EXPECT_EQ(unattended->WaitFor(6).back(), "closed Default Interstitial INTERSTITIAL");
}

TEST_F(Simulation, DestroyedWithReportsStillDueCallsNobody) {
  {
    // The inner block destroys the SDK right after the load, while the 20ms fill is still pending.
    DesktopQovSdk sdk(Fast(SimulatedOutcome::Fill, 10s));
    sdk.Initialize("app", listener);
    sdk.LoadRewardedVideo(R);
  }
  // Twice the fill delay, so a report that survived the destructor would have shown up by now.
  std::this_thread::sleep_for(40ms);
  EXPECT_TRUE(listener->Events().empty());
}

TEST(AdsSimulationSettings, ParsesTheEnvironmentTextAndKeepsDefaultsForBadEntries) {
  const auto defaults = AdsSimulationSettings::Parse("");
  EXPECT_EQ(defaults.fillDelay, 2s);
  EXPECT_EQ(defaults.playTime, 5s);
  EXPECT_EQ(defaults.outcome, SimulatedOutcome::Fill);

  const auto set = AdsSimulationSettings::Parse("fill=0.5,play=3,outcome=failshow");
  // Values are in seconds and may have a fraction: 0.5 becomes 500ms.
  EXPECT_EQ(set.fillDelay, 500ms);
  EXPECT_EQ(set.playTime, 3s);
  EXPECT_EQ(set.outcome, SimulatedOutcome::FailShow);

  engine::LogCapture log;
  const auto bad = AdsSimulationSettings::Parse("fill=-1,play=x,outcome=maybe,colour=red,,play");
  // The text splits at its commas into six pieces, one of them empty, yet five warnings are
  // expected: an empty piece is not reported.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 5u);
  EXPECT_EQ(bad.fillDelay, 2s);
  EXPECT_EQ(bad.playTime, 5s);
  EXPECT_EQ(bad.outcome, SimulatedOutcome::Fill);
  EXPECT_EQ(AdsSimulationSettings::Parse("outcome=nofill").outcome, SimulatedOutcome::NoFill);
}

}  // namespace
}  // namespace Drumvale
