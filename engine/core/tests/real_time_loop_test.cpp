#include <gtest/gtest.h>

#include <csignal>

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

}  // namespace
}  // namespace engine
