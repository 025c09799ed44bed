/*
 * Drives the time-out with one-second frames and records its callback, to pin down when it fires,
 * what it counts and how it is replaced or stopped.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "shell/utilities/timeout_behaviour.h"

namespace {

struct Timeout : ::testing::Test {
  engine::TestWorld world{1.0};  // one second a frame keeps the arithmetic plain
  engine::Ref<TimeoutBehaviour> timeout = engine::GameObject::Create("Blocker")->AddComponent<TimeoutBehaviour>();
  std::optional<float> calledWith;
  int calls = 0;
  void Start(float seconds) {
    timeout->StartTimeoutRoutine(seconds, [this](float elapsed) {
      calledWith = elapsed;
      ++calls;
    });
  }
};

TEST_F(Timeout, calls_back_once_after_the_active_time) {
  Start(3.f);
  // The routine compares before it adds, so the frame that brings the sum to 3 does not call yet;
  // a later one does.
  world.StepFrames(3);
  EXPECT_EQ(calls, 0);
  world.StepFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_GE(*calledWith, 3.f);
}

TEST_F(Timeout, time_in_the_background_does_not_count) {
  Start(20.f);
  world.StepFrames(5);
  engine::Application::NotifyPause(true);
  world.StepFrames(60);
  EXPECT_EQ(calls, 0);
  engine::Application::NotifyPause(false);
  // 5 and 14 active seconds make 19, one short of 20; the 60 paused ones would have ended it long
  // before.
  world.StepFrames(14);
  EXPECT_EQ(calls, 0);
  world.StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(*calledWith, 22.f);
}

TEST_F(Timeout, a_new_start_replaces_the_old_one_without_calling_it) {
  Start(2.f);
  int oldCalls = 0;
  timeout->StartTimeoutRoutine(2.f, [&](float) { ++oldCalls; });
  Start(10.f);
  // Five seconds is past both replaced time-outs of 2 but short of the running one of 10.
  world.StepFrames(5);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(calls, 0);
  timeout->StopTimeoutRoutine();
  world.StepFrames(20);
  EXPECT_EQ(calls, 0);
}

}  // namespace
