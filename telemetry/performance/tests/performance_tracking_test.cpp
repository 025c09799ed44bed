/*
 * Checks how frame times are measured and turned into "perf" events, from the bare figures up to
 * the sent event. The first test hands made-up results to the parameter builder. The TrackerTest
 * cases run trackers in a test world under a pinned clock and look at the result of StopTracker.
 * The last fixture drives the launch tracker and the command through a tracking rig, with pauses
 * in between, and compares what was sent.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/context.h"
#include "telemetry/performance/performance_tracking.h"
#include "../../tracking/tests/tracking_rig.h"

namespace {

using tracking_testing::TrackingRig;

// The operation and parameter are fixed so that a case varies only the three figures. Both times
// are in seconds and the ratio is a fraction of 1.
PerformanceTrackerResult Result(float duration, float highest, float ratio) {
  PerformanceTrackerResult result;
  result.data = PerformanceTrackerData::WithParameter("launch", "first_launch");
  result.duration = duration;
  result.highestFrameTime = highest;
  result.aboveThresholdRatio = ratio;
  return result;
}

TEST(PerformanceTracking, figures_round_to_the_nearest_with_ties_to_even) {
  struct Case {
    float duration, highest, ratio;
    const char* dur;
    const char* hft;
    const char* at;
  };
  // Times are expected as whole milliseconds and the ratio as a whole percent: 2.3456 s is 2345.6
  // ms, hence "2346". The ties depend on float arithmetic: 0.0125f lies slightly above 0.0125, so
  // its product with 1000 is exactly 12.5 only when rounded to float; in double it would stay
  // above the tie and give 13.
  const Case cases[] = {
      {2.3456f, 0.25f, 3.f / 8.f, "2346", "250", "38"},  // 37.5 to the even 38
      {0.0125f, 0.0005f, 1.f / 8.f, "12", "0", "12"},    // 12.5 to the even 12, 0.5 to 0
      {0.f, 0.f, 0.f, "0", "0", "0"},
      {1.0f, 0.0015f, 1.f, "1000", "2", "100"},  // 1.5 to the even 2
  };
  for (const Case& c : cases) {
    auto data = PerformanceTracking::Parameters(Result(c.duration, c.highest, c.ratio));
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(data.entries()[0].first, "op");
    EXPECT_EQ(data.TextOf("op"), "launch");
    EXPECT_EQ(data.TextOf("param"), "first_launch");
    EXPECT_EQ(data.TextOf("dur"), c.dur) << c.duration;
    EXPECT_EQ(data.TextOf("hft"), c.hft) << c.highest;
    EXPECT_EQ(data.TextOf("at"), c.at) << c.ratio;
  }
}

// The clock is pinned before a test starts a tracker and given back afterwards, because it is
// static and would otherwise stay pinned for later tests.
struct TrackerTest : ::testing::Test {
  engine::TestWorld world;
  const engine::SystemTime start{std::chrono::seconds(1767323045)};
  TrackerTest() { engine::Clock::SetUtcNow(start); }
  ~TrackerTest() override { engine::Clock::UseSystemClock(); }
};

TEST_F(TrackerTest, a_frame_is_slow_only_above_the_threshold) {
  auto tracker = Utils::PerformanceTracker::Run(PerformanceTrackerData::WithParameter("op", ""));
  // Three of the eight frames, 0.1001, 0.25 and 0.2, exceed 0.1 s. The two frames of exactly 0.1
  // must not count, which gives 3/8.
  for (float frame : {0.1f, 0.1001f, 0.05f, 0.25f, 0.0999f, 0.2f, 0.1f, 0.016f}) tracker->Sample(frame);
  // The samples add up to only 0.916 s, so the expected 2.5 s shows that the duration comes from
  // the clock and not from the frames.
  engine::Clock::SetUtcNow(start + std::chrono::milliseconds(2500));
  const auto result = tracker->StopTracker();
  EXPECT_FLOAT_EQ(result.highestFrameTime, 0.25f);
  EXPECT_FLOAT_EQ(result.aboveThresholdRatio, 3.f / 8.f);
  EXPECT_NEAR(result.duration, 2.5f, 1e-3f);
  EXPECT_FALSE(result.wasInvalid);
  EXPECT_EQ(PerformanceTracking::Parameters(result).TextOf("at"), "38");
}

TEST_F(TrackerTest, trackers_sample_each_frame_on_the_shared_node_and_go_when_stopped) {
  auto first = Utils::PerformanceTracker::Run({});
  world.StepFrames(3, 0.05);
  auto second = Utils::PerformanceTracker::Run(PerformanceTrackerData::WithParameter("b", "x"));
  world.Step(0.3);
  auto node = engine::GameObject::Find(Utils::PerformanceTracker::SharedSceneNodeName);
  ASSERT_TRUE(node);
  EXPECT_EQ(&first->gameObject(), node.Get());
  EXPECT_EQ(&second->gameObject(), node.Get());

  // This tracker saw three frames of 0.05 s and one of 0.3 s, so one of four is slow.
  const auto a = first->StopTracker();
  EXPECT_EQ(a.data.operation, "not set");
  EXPECT_FLOAT_EQ(a.highestFrameTime, 0.3f);
  EXPECT_FLOAT_EQ(a.aboveThresholdRatio, 0.25f);
  // The step does two jobs: the stopped tracker's handle reads as gone after it, and the second
  // tracker gets its other frame.
  world.Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  const auto b = second->StopTracker();
  EXPECT_FLOAT_EQ(b.aboveThresholdRatio, 0.5f);  // its slow frame and the plain one after it
}

TEST_F(TrackerTest, a_tracker_stopped_before_its_first_frame_reports_a_ratio_of_0) {
  // With no samples the ratio must not become 0/0, as a NaN would fail the comparison with 0.
  const auto result = Utils::PerformanceTracker::Run({})->StopTracker();
  EXPECT_EQ(result.aboveThresholdRatio, 0.f);
  EXPECT_EQ(result.highestFrameTime, 0.f);
}

struct PerfEventTest : ::testing::Test {
  TrackingRig rig;
  // The marker is tracked last, so its arrival is taken as the sign that earlier events are in
  // too, which relies on delivery in order. The wait asks for exactly one marker, so call this
  // once per test.
  std::vector<std::string> Perfs() {
    Zintu::Services::Tracking::Tracking::Track("marker");
    EXPECT_TRUE(rig.Pump([&] { return rig.TargetsOf("marker").size() == 1; }));
    std::vector<std::string> out;
    for (const auto& t : rig.TargetsOf("perf"))
      out.push_back(TrackingRig::Param(t, "op") + "/" + TrackingRig::Param(t, "param") + "/" +
                    TrackingRig::Param(t, "dur"));
    return out;
  }
};

TEST_F(PerfEventTest, the_launch_is_sent_once_even_after_a_pause_and_a_paused_command_is_dropped) {
  LaunchPerformanceTracker launch;
  launch.Setup(true);
  rig.world.Step(0.5);
  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);
  launch.Finish();
  launch.Finish();
  EXPECT_FALSE(launch.IsRunning());

  LaunchPerformanceTracker later;
  later.Setup(false);
  later.Finish();

  Injection::Context context;
  CommandFactory factory(context.Injector);
  auto paused = factory.Get<TrackPerformanceCommand>();
  paused->Start(PerformanceTrackerData::WithParameter("paused", ""));
  rig.world.Step();
  // The pause falls between Start and Stop, and that alone must drop the measurement, even though
  // Stop comes after the resume.
  engine::Application::NotifyPause(true);
  rig.world.Step();
  engine::Application::NotifyPause(false);
  paused->Stop();
  auto smooth = factory.Get<TrackPerformanceCommand>();
  smooth->Start(PerformanceTrackerData::WithParameter("smooth", "p"));
  rig.world.Step();
  smooth->Stop();
  smooth->Stop();

  const auto perfs = Perfs();
  // Two launches and "smooth" remain: the repeated Finish and Stop calls add nothing, and "paused"
  // is missing. Durations vary, so the checks below compare only the beginning of each text.
  ASSERT_EQ(perfs.size(), 3u) << ::testing::PrintToString(perfs);
  EXPECT_EQ(perfs[0].rfind("launch/first_launch/", 0), 0u) << perfs[0];
  EXPECT_NE(perfs[0], "launch/first_launch/0");  // the frames' time counts
  EXPECT_EQ(perfs[1].rfind("launch//", 0), 0u) << perfs[1];
  EXPECT_EQ(perfs[2].rfind("smooth/p/", 0), 0u) << perfs[2];
}

}  // namespace
