#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/real_time_loop.h"
#include "engine/core/time.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

TEST(RealTimeLoop, runs_the_frame_limit_at_the_target_rate_on_real_time) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  Application::SetTargetFrameRate(200);
  LoopOptions options;
  options.maxFrames = 5;
  int presented = 0;
  options.afterFrame = [&] { ++presented; };
  EXPECT_EQ(RealTimeLoop(world).Run(options), 5);
  EXPECT_EQ(presented, 5);
  EXPECT_EQ(Time::frameCount(), 5);
  EXPECT_GE(Time::realtimeSinceStartupAsDouble(), 4 * 0.005 * 0.9);  // slept between frames
  EXPECT_GT(Time::time(), 0.f);
}

TEST(RealTimeLoop, sigterm_ends_the_loop_with_an_orderly_quit) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  bool saved = false;
  auto save = Application::OnQuitting([&] { saved = true; });
  LoopOptions options;
  options.maxFrames = 1000;
  options.sleep = false;
  options.fixedDelta = 0.01;
  options.afterFrame = [] {
    if (Time::frameCount() == 3) std::raise(SIGTERM);
  };
  EXPECT_EQ(RealTimeLoop(world).Run(options), 3);
  EXPECT_TRUE(RealTimeLoop::signalled());
  EXPECT_TRUE(saved);
  EXPECT_FLOAT_EQ(Time::time(), 0.03f);
}

// A quit signal while the loop waits (a slow frame rate's sleep, or a throttled wait inside
// the platform that only wakeWait ends) ends the loop at once, not when the wait is over.
TEST(RealTimeLoop, a_signal_cuts_a_sleep_or_a_platform_wait_short) {
  LogCapture quiet;
  for (bool platformWait : {false, true}) {
    Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
    Application::SetTargetFrameRate(1);  // a second between frames
    LoopOptions options;
    std::mutex mutex;
    std::condition_variable woken;
    bool wake = false;
    if (platformWait) {
      Application::SetTargetFrameRate(200);
      Application::NotifyFocus(false);
      options.backgroundFrameRate = 1;
      options.waitForEvents = [&](double) {
        std::unique_lock lock(mutex);
        woken.wait_for(lock, std::chrono::seconds(5), [&] { return wake; });
      };
      options.wakeWait = [&] {
        std::lock_guard lock(mutex);
        wake = true;
        woken.notify_all();
      };
    }
    std::thread signaller([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(getpid(), SIGTERM);  // to the process, as a desktop session's end sends it
    });
    const auto started = std::chrono::steady_clock::now();
    RealTimeLoop(world).Run(options);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    signaller.join();
    EXPECT_TRUE(Application::hasQuit()) << platformWait;
    EXPECT_LT(took, 0.8) << platformWait;  // the wait alone lasts a second or more
  }
}

TEST(RealTimeLoop, quit_from_the_game_stops_after_that_frame) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  LoopOptions options;
  options.sleep = false;
  auto hook = world.AddFrameHook([] {
    if (Time::frameCount() == 2) Application::Quit();
  });
  EXPECT_EQ(RealTimeLoop(world).Run(options), 2);
  EXPECT_TRUE(Application::hasQuit());
}

TEST(RealTimeLoop, an_unfocused_or_paused_application_runs_at_the_background_rate_waiting_for_events) {
  LogCapture quiet;
  for (bool paused : {false, true}) {
    Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
    Application::SetTargetFrameRate(200);
    if (paused)
      Application::NotifyPause(true);
    else
      Application::NotifyFocus(false);
    LoopOptions options;
    options.maxFrames = 4;
    options.backgroundFrameRate = 25;
    std::vector<double> waits;
    options.waitForEvents = [&](double seconds) {
      waits.push_back(seconds);
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    RealTimeLoop(world).Run(options);
    ASSERT_EQ(waits.size(), 4u) << paused;
    for (double w : waits) EXPECT_LE(w, 0.04 - 0.005 + 0.001);  // what is left after the normal frame's sleep
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), 3 * 0.04 * 0.9) << paused;
  }
}

TEST(RealTimeLoop, input_wakes_a_throttled_loop_but_never_beyond_the_normal_rate) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  Application::SetTargetFrameRate(200);
  Application::NotifyFocus(false);
  LoopOptions options;
  options.maxFrames = 6;
  options.backgroundFrameRate = 2;
  options.waitForEvents = [](double) {};  // an event is always waiting
  RealTimeLoop(world).Run(options);
  const double elapsed = Time::realtimeSinceStartupAsDouble();
  EXPECT_GE(elapsed, 5 * 0.005 * 0.9);
  EXPECT_LT(elapsed, 0.5);  // the background rate alone would take 2.5 s
}

TEST(RealTimeLoop, a_focused_application_slows_to_the_idle_rate_only_after_enough_idle_frames_in_a_row) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  Application::SetTargetFrameRate(200);
  LoopOptions options;
  options.maxFrames = 10;
  options.idleFrameRate = 20;
  options.idleFramesBeforeThrottle = 3;
  // Frame 5 changes something: the count starts again.
  options.frameWasIdle = [] { return Time::frameCount() != 5; };
  std::vector<int> waitedAfter;
  options.waitForEvents = [&](double seconds) {
    EXPECT_LE(seconds, 0.05 - 0.005 + 0.001);
    waitedAfter.push_back(Time::frameCount());
  };
  RealTimeLoop(world).Run(options);
  EXPECT_EQ(waitedAfter, (std::vector<int>{3, 4, 8, 9, 10}));
}

TEST(RealTimeLoop, a_focused_application_never_waits_for_events) {
  LogCapture quiet;
  Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
  Application::SetTargetFrameRate(200);
  LoopOptions options;
  options.maxFrames = 3;
  int waits = 0;
  options.waitForEvents = [&](double) { ++waits; };
  RealTimeLoop(world).Run(options);
  EXPECT_EQ(waits, 0);
}

// Idle, the loop sleeps until something is due: never sooner than the idle rate allows,
// never longer than the longest idle wait.
TEST(RealTimeLoop, an_idle_loop_sleeps_until_something_is_due_within_its_bounds) {
  LogCapture quiet;
  struct Case {
    double due;           // from the moment asked (after the normal frame's 5 ms)
    double expectedWait;  // what is left to wait then
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{0.0, 0.045}, Case{0.02, 0.045}, Case{0.12, 0.12}, Case{inf, 0.195}, Case{5.0, 0.195}}) {
    Runtime world(RuntimeOptions{.clock = ClockMode::RealTime});
    Application::SetTargetFrameRate(200);
    LoopOptions options;
    options.maxFrames = 3;
    options.idleFrameRate = 20;
    options.idleFramesBeforeThrottle = 1;
    options.longestIdleWait = 0.2;
    options.frameWasIdle = [] { return true; };
    options.secondsUntilDue = [&c] { return c.due; };
    std::vector<double> waits;
    options.waitForEvents = [&](double seconds) { waits.push_back(seconds); };
    RealTimeLoop(world).Run(options);
    ASSERT_EQ(waits.size(), 3u) << c.due;
    for (double w : waits) {
      EXPECT_LE(w, c.expectedWait + 0.001) << c.due;
      EXPECT_GE(w, c.expectedWait - 0.02) << c.due;  // a busy machine oversleeps the normal frame
    }
  }
}

}  // namespace
}  // namespace engine
