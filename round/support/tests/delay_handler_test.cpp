#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/engine.h"
#include "round/support/delay_handler.h"

namespace {

TEST(DelayHandlerTest, fires_once_per_arming_from_the_first_frame_strictly_after_the_end) {
  Engine::time = 10.f;
  int fired = 0;
  DelayHandler delay([&] { ++fired; });
  delay.StartDelay(0.f);
  delay.Update();
  EXPECT_EQ(fired, 0);  // not strictly later yet
  Engine::time = 10.01f;
  delay.Update();
  delay.Update();
  EXPECT_EQ(fired, 1);
  // Cut short: fires at once, and only once for this arming.
  delay.StartDelay(1.f);
  delay.TryExecute();
  delay.TryExecute();
  Engine::time = 12.f;
  delay.Update();
  EXPECT_EQ(fired, 2);
  Engine::time = 0.f;
}

TEST(DelayHandlerTest, a_missing_callback_is_refused_and_an_execution_without_one_fails) {
  DelayHandler none;
  EXPECT_THROW(none.SetListener(nullptr), engine::ArgumentNullException);
  EXPECT_THROW(none.Execute(), engine::ArgumentNullException);
  EXPECT_TRUE(none.Executed());  // the flag stays set
}

}  // namespace
