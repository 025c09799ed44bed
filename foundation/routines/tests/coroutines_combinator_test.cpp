// The combinators: continuations, catch and finally orders, typed views, single steps.
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;
using engine::RoutinePtr;
using engine::Value;

// The head's end shows only when it is asked for a third value, so the count is still 0 after "2".
// That third step then calls the function with the last value, 2, and yields 2 * 2 = 4 without
// spending a step in between.
TEST(Combinators, continuation_is_called_once_after_the_head_finished) {
  int calls = 0;
  auto chain = Coroutines::ContinueWith<int>(Ints({1, 2}), [&](int x) {
    ++calls;
    return x * 2;
  });
  EXPECT_EQ(Step(*chain), "1");
  EXPECT_EQ(Step(*chain), "2");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Step(*chain), "4");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Step(*chain), "end");
}

TEST(Combinators, typed_head_gives_the_continuation_its_argument_type) {
  auto typed = Coroutines::Cast<int>(Ints({20}));
  auto chain = Coroutines::ContinueWith(typed, [](int x) { return std::to_string(x + 1); });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"20", "\"21\""}));
  EXPECT_EQ(chain->TypedCurrent(), "21");
}

TEST(Combinators, continuation_with_a_routine_runs_it_flattened_in_the_same_step) {
  auto chain = Coroutines::ContinueWith<int>(Ints({3}), [](int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(i);
    return Ints(values);
  });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"3", "0", "1", "2"}));
}

// The function takes no argument, so the head's last value is dropped. The chain takes its type
// from the routine's string and not from the routine object, which lets TypedCurrent be compared
// with plain text.
TEST(Combinators, typed_routine_continuation_gives_a_typed_view) {
  auto chain = Coroutines::ContinueWith(Ints({1}), [] { return Coroutines::Yield(std::string("done")); });
  Steps(*chain);
  EXPECT_EQ(chain->TypedCurrent(), "done");
}

TEST(Combinators, catch_with_an_action_then_continuation_receives_null) {
  // Starts as a held 1 so that the final check can pass only if the continuation ran and overwrote
  // it. The handler returns nothing, and the head's earlier 1 is not handed on in its place.
  Value received = Value::Plain(1);
  auto caught = Coroutines::Catch(IntsThenThrow({1}, MakeError()), [](std::exception_ptr) {});
  auto chain = Coroutines::ContinueWith<Value>(caught, [&](Value v) { received = v; });
  Steps(*chain);
  EXPECT_TRUE(received.IsNothing());
}

TEST(Combinators, catch_for_one_class_lets_other_exceptions_pass_unchanged) {
  // Kept in a variable because exception pointers compare equal only when they refer to the same
  // exception object; a handler that caught and threw a copy would fail the check below.
  auto error = std::make_exception_ptr(OtherError("other"));
  bool called = false;
  auto chain = Coroutines::Catch<TestError>(IntsThenThrow({}, error), [&](const TestError&) {
    called = true;
    return 0;
  });
  try {
    Steps(*chain);
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }
  EXPECT_FALSE(called);
}

TEST(Combinators, catch_for_a_base_class_takes_derived_exceptions) {
  auto chain = Coroutines::Catch<engine::SystemException>(
      IntsThenThrow({}, std::make_exception_ptr(engine::InvalidOperationException("bad"))),
      [](const engine::SystemException& e) { return e.Message(); });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"\"bad\""}));
}

TEST(Combinators, catch_with_a_routine_handler_takes_the_fallback_result) {
  auto chain = Coroutines::CatchAsync(IntsThenThrow({1}, MakeError()),
                                      [](std::exception_ptr) { return Coroutines::Yield(5); });
  Steps(*chain);
  EXPECT_EQ(chain->TypedCurrent(), 5);
}

// The wrapper put on first is the inner one and acts first. In the first block the error leaves
// through the finally before the outer catch sees it; in the second the catch has already ended
// the error when the finally runs. Both chains are destroyed before the list is compared, so its
// four entries also show that destruction runs no action a second time.
TEST(Combinators, finally_and_catch_run_in_the_order_they_were_put_on) {
  std::vector<std::string> order;
  {
    auto f = Coroutines::Finally(IntsThenThrow({}, MakeError()), [&] { order.push_back("finally"); });
    auto chain = Coroutines::Catch(f, [&](std::exception_ptr) { order.push_back("catch"); });
    EXPECT_NO_THROW(Steps(*chain));
  }
  {
    auto c = Coroutines::Catch(IntsThenThrow({}, MakeError()), [&](std::exception_ptr) { order.push_back("catch"); });
    auto chain = Coroutines::Finally(c, [&] { order.push_back("finally"); });
    EXPECT_NO_THROW(Steps(*chain));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"finally", "catch", "catch", "finally"}));
}

TEST(Combinators, observing_catch_then_fallback_completes_with_the_fallback) {
  int observed = 0;
  auto watched = Coroutines::CatchAndThrow<int>(IntsThenThrow({1}, MakeError()), [&](std::exception_ptr) { ++observed; });
  auto chain = Coroutines::Catch(watched, [](std::exception_ptr) { return -1; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "-1"}));
  EXPECT_EQ(observed, 1);
}

// A mismatch raises nothing: the typed view falls back to an empty string while the untyped
// Current still shows the real 1.
TEST(Combinators, cast_gives_the_default_for_a_value_of_another_type) {
  auto chain = Coroutines::Cast<std::string>(Ints({1}));
  Steps(*chain);
  EXPECT_EQ(chain->TypedCurrent(), "");
  EXPECT_EQ(Describe(chain->Current()), "1");
}

TEST(Combinators, yield_with_an_action_runs_when_reached_and_keeps_the_value) {
  bool ran = false;
  // The outer function only builds the routine; the inner action runs when that routine is
  // stepped. An action without a result adds no value, so the second step both runs it and reports
  // the end, leaving Current at 6.
  auto chain = Coroutines::ContinueWith(Ints({6}), [&] { return Coroutines::Yield([&] { ran = true; }); });
  EXPECT_EQ(Step(*chain), "6");
  EXPECT_FALSE(ran);
  EXPECT_EQ(Step(*chain), "end");
  EXPECT_TRUE(ran);
  EXPECT_EQ(Describe(chain->Current()), "6");
}

TEST(Combinators, erase_type_returns_the_same_object_and_tracing_passes_through) {
  auto typed = Coroutines::Cast<int>(Ints({2}));
  EXPECT_EQ(Coroutines::EraseType(typed), typed);
  auto traced = Coroutines::EnableTracing<int>(typed);
  EXPECT_EQ(Steps(*traced), (std::vector<std::string>{"2"}));
  EXPECT_EQ(traced->TypedCurrent(), 2);
}

TEST(Combinators, missing_function_fails_when_reached_with_a_null_reference) {
  bool caught = false;
  // The empty function is accepted at this point and fails only when its turn comes, after the 1
  // has been yielded, so the outer catch can handle it like another error of the chain.
  auto missing = Coroutines::ContinueWith(Ints({1}), std::function<int()>());
  auto chain = Coroutines::Catch(missing, [&](std::exception_ptr e) {
    caught = engine::ExceptionTypeName(e) == "System.NullReferenceException";
  });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(caught);
}

TEST(Combinators, missing_handlers_pass_exceptions_and_missing_finally_does_nothing) {
  auto error = MakeError();
  // An empty finally is skipped and an empty handler lets the error through, so the object thrown
  // at the bottom must arrive below as the same one.
  auto f = Coroutines::Finally(IntsThenThrow({}, error), std::function<void()>());
  auto chain = Coroutines::Catch(f, std::function<void(std::exception_ptr)>());
  try {
    Steps(*chain);
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }
}

TEST(Combinators, yield_of_a_type_checks_the_object_at_its_first_step) {
  // Building the routine with a wrong object succeeds; the type is checked by MoveNext. Null is
  // let through even for int and is yielded as null.
  auto wrong = Coroutines::Yield<int>(Value::Plain(std::string("x")));
  EXPECT_THROW(wrong->MoveNext(), engine::InvalidCastException);

  auto null = Coroutines::Yield<int>(Value());
  EXPECT_EQ(Steps(*null), (std::vector<std::string>{"null"}));

  auto right = Coroutines::Yield<int>(Value::Plain(8));
  EXPECT_EQ(Steps(*right), (std::vector<std::string>{"8"}));
  EXPECT_EQ(right->TypedCurrent(), 8);
  EXPECT_THROW(right->Reset(), engine::NotSupportedException);
}

TEST(Combinators, yield_factory_runs_at_the_first_step_not_at_the_call) {
  int calls = 0;
  auto routine = Coroutines::Yield([&] { return ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Steps(*routine), (std::vector<std::string>{"1"}));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(Enumerators::Empty(), Coroutines::Empty());
  EXPECT_FALSE(Coroutines::Empty()->MoveNext());
}

TEST(Combinators, try_move_next_reports_values_ends_and_failures) {
  RoutinePtr routine = IntsThenThrow({1}, MakeError());
  Value next;
  // Preset so that the first success is seen to clear it. A false return alone does not tell an
  // end from a failure: the error pointer does, being set after a throw and empty after a normal
  // end. On failure the last value, 1, stays in place.
  std::exception_ptr error = MakeError("stale");
  EXPECT_TRUE(Coroutines::TryMoveNext(routine, next, error));
  EXPECT_EQ(Describe(next), "1");
  EXPECT_FALSE(error);
  EXPECT_FALSE(Coroutines::TryMoveNext(routine, next, error));
  EXPECT_TRUE(error);
  EXPECT_EQ(Describe(next), "1");

  RoutinePtr ended = Ints({});
  EXPECT_FALSE(Coroutines::TryMoveNext(ended, next, error));
  EXPECT_FALSE(error);

  auto typed = Coroutines::Yield(4);
  int value = 0;
  EXPECT_TRUE(Coroutines::TryMoveNext(typed, value, error));
  EXPECT_EQ(value, 4);
}

}  // namespace
