/*
 * Steps coroutines by hand through MoveNext and Current, without a world to schedule them, and
 * checks how Value classifies what it is given.
 */
#include "engine/core/coroutine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/yield_instruction.h"

namespace engine {
namespace {

Coroutine CountThenWait() {
  co_yield 1;
  co_yield nullptr;
  co_yield std::make_shared<WaitForSeconds>(2.f);
}

Coroutine Throws() {
  co_yield 1;
  throw std::runtime_error("boom");
}

TEST(Coroutine, yields_each_kind_then_ends) {
  auto routine = CountThenWait();
  ASSERT_TRUE(routine.MoveNext());
  ASSERT_NE(routine.Current().As<int>(), nullptr);
  EXPECT_EQ(*routine.Current().As<int>(), 1);
  ASSERT_TRUE(routine.MoveNext());
  // Yielding nullptr is still a step: MoveNext returned true and only the value is empty.
  EXPECT_TRUE(routine.Current().IsNothing());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_TRUE(routine.Current().IsInstruction());
  EXPECT_FALSE(routine.MoveNext());
  // Asking again after the end must be harmless and give false once more.
  EXPECT_FALSE(routine.MoveNext());
}

TEST(Coroutine, exception_in_body_leaves_move_next) {
  auto routine = Throws();
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_THROW(routine.MoveNext(), std::runtime_error);
  // An exception that escaped the body ends the routine, so it is not resumed.
  EXPECT_FALSE(routine.MoveNext());
}

TEST(Value, derived_pointers_keep_their_kind) {
  Value wait = std::make_shared<WaitForEndOfFrame>();
  Value custom = std::make_shared<WaitUntil>([] { return true; });
  EXPECT_TRUE(wait.IsInstruction());
  EXPECT_TRUE(custom.IsRoutine());
  EXPECT_TRUE(Value(std::shared_ptr<Routine>()).IsNothing());
  EXPECT_TRUE(Value::Plain(std::string("x")).Is<std::string>());
  // The type must match exactly: 3 is held as an int and is not found as a long.
  EXPECT_FALSE(Value::Plain(3).Is<long>());
}

}  // namespace
}  // namespace engine
