/*
 * Drives a TestWorld with chosen frame lengths and checks what the static Time and Clock calls
 * then answer: scaled against unscaled time, the number of fixed steps, refused settings and a
 * clock set by hand. Frames are told their length, so no test has to wait for real time to pass.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/test_world.h"
#include "engine/core/time.h"

namespace engine {
namespace {

TEST(Time, reads_start_up_values_without_a_world) {
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Time, frames_advance_count_and_scaled_and_unscaled_time) {
  TestWorld world;
  world.Step(0.5);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  Time::SetTimeScale(0.5f);
  world.Step(0.5);
  EXPECT_EQ(Time::frameCount(), 2);
  // The new scale applies to the second frame only: 0.5 + 0.5 * 0.5 = 0.75, while unscaled time
  // reaches 1.0.
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 1.0);
}

TEST(Time, fixed_steps_run_as_often_as_scaled_time_allows) {
  struct Counter : Component {
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++fixed;
      seenDelta = Time::deltaTime();
    }
  };
  TestWorld world;
  auto counter = GameObject::Create("c")->AddComponent<Counter>();
  world.Step(0.1);
  // 0.1 s holds five steps of 0.02 s; the 100 frames below add 1 s, so 50 more.
  EXPECT_EQ(counter->fixed, 5);
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
  world.StepFrames(100, 0.01);  // one step every other frame
  EXPECT_EQ(counter->fixed, 55);
  Time::SetTimeScale(0.f);
  world.StepFrames(10, 0.1);
  EXPECT_EQ(counter->fixed, 55);
}

TEST(Time, fixed_time_never_runs_ahead_of_time_hours_in) {
  TestWorld world;
  // 10799.995 s is close to 540000 steps of 0.02 s, enough for a small error per step to add up
  // and push fixedTime past time.
  world.Step(3 * 3600.0 - 0.005);  // just short of a fixed step boundary
  const TimeState& t = world.runtime().time();
  EXPECT_LE(t.fixedTime, t.time);
  EXPECT_GT(t.fixedTime + t.fixedDeltaTime, t.time);
}

TEST(Time, setters_refuse_values_that_would_break_the_loop) {
  TestWorld world;
  EXPECT_THROW(Time::SetTimeScale(-1.f), ArgumentOutOfRangeException);
  // NaN compares false with any number, so a plain check for below zero would let it in.
  EXPECT_THROW(Time::SetTimeScale(std::nanf("")), ArgumentOutOfRangeException);
  EXPECT_THROW(Time::SetFixedDeltaTime(0.f), ArgumentOutOfRangeException);
  world.Step(-3.0);  // a negative frame time counts as none
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST(Time, a_set_clock_goes_on_with_real_time) {
  TestWorld world;
  const SystemTime start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(12);
  Clock::SetUtcNow(start);
  Clock::SetUtcOffset(std::chrono::hours(2));
  world.StepFrames(4, 0.5);
  EXPECT_EQ(Clock::UtcNow(), start + std::chrono::seconds(2));
  EXPECT_EQ(Clock::LocalNow(), start + std::chrono::seconds(2) + std::chrono::hours(2));
  // Noon plus four half-second frames; Unix seconds count in UTC, so the two-hour offset does not
  // show here.
  EXPECT_EQ(Clock::UnixSeconds(), 1709294402LL);
  Clock::UseSystemClock();
  EXPECT_GT(Clock::UnixSeconds(), 1709294402LL);
}

TEST(Time, each_world_starts_afresh) {
  {
    TestWorld world;
    Time::SetTimeScale(3.f);
    world.StepFrames(5);
  }
  TestWorld world;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace engine
