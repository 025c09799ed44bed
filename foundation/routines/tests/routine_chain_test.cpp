// Chains of routines: flat operation lists, value flow, the exception walk.
#include <gtest/gtest.h>

#include "foundation/routines/coroutines.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;
using engine::RoutinePtr;
using engine::Value;

// The head ends on the fourth MoveNext, and that same call already reports 3 * 10 = 30, so no
// empty step lies between the last value and the mapped one.
TEST(RoutineChain, mapped_continuation_reports_in_the_step_the_head_finishes) {
  auto chain = Coroutines::ContinueWith<int>(Ints({1, 2, 3}), [](int x) { return x * 10; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "2", "3", "30"}));
  // Steps has already seen the end once; asking again must not run the mapping a second time or
  // drop the 30.
  EXPECT_FALSE(chain->MoveNext());
  EXPECT_EQ(chain->TypedCurrent(), 30);
}

TEST(RoutineChain, action_receives_the_last_value_and_clears_it) {
  int seen = 0;
  auto chain = Coroutines::OnComplete<int>(Ints({1, 2, 3}), [&](int x) { seen = x; });
  // The action returns nothing, yet its operation still takes a step of its own, reported as null,
  // which also replaces the 3 in Current.
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "2", "3", "null"}));
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(chain->Current().IsNothing());
}

TEST(RoutineChain, pass_through_last_operation_ends_without_a_value) {
  // With no exception the void handler has nothing to add, so the fourth MoveNext returns false
  // and Current keeps the 3 of the third step.
  auto chain = Coroutines::Catch(Ints({1, 2, 3}), [](std::exception_ptr) {});
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Describe(chain->Current()), "3");
}

TEST(RoutineChain, catch_as_last_operation_ends_the_chain_normally_with_null) {
  std::exception_ptr caught;
  auto error = MakeError();
  auto chain = Coroutines::Catch(IntsThenThrow({1}, error), [&](std::exception_ptr e) { caught = e; });
  EXPECT_EQ(Step(*chain), "1");
  // The handler runs inside this step. Handling the error with a void handler gives no value to
  // report, so the step is the end, and Current changes from 1 to null.
  EXPECT_EQ(Step(*chain), "end");
  EXPECT_EQ(caught, error);
  EXPECT_TRUE(chain->Current().IsNothing());
}

TEST(RoutineChain, finally_runs_once_during_the_walk_before_the_fallback) {
  int finallies = 0;
  auto head = Coroutines::Finally(IntsThenThrow({1}, MakeError()), [&] { ++finallies; });
  auto chain = Coroutines::Catch<std::exception>(head, [](const std::exception&) { return -1; });
  EXPECT_EQ(Step(*chain), "1");
  EXPECT_EQ(finallies, 0);
  // One MoveNext covers the throw, the finally action and the fallback: the count goes from 0 to 1
  // in the same call that reports -1.
  EXPECT_EQ(Step(*chain), "-1");
  EXPECT_EQ(finallies, 1);
  EXPECT_EQ(Step(*chain), "end");
  // Reaching the normal end must not run the finally action again after the walk has passed it.
  EXPECT_EQ(finallies, 1);
  EXPECT_EQ(chain->TypedCurrent(), -1);
}

TEST(RoutineChain, fallback_routine_replaces_the_failed_head_and_the_chain_goes_on) {
  bool headResumed = false;
  auto nested = IntsThenThrow({}, MakeError());
  // The routine and the flag come in as parameters because the lambda object is a temporary:
  // captures would be gone once this statement ends, while parameters live in the coroutine frame.
  auto head = [](RoutinePtr inner, bool& resumed) -> engine::Coroutine {
    co_yield 1;
    // The nested routine throws on its first step, and the error goes to the Catch behind the
    // head, not back into this coroutine, so the lines below do not run.
    co_yield inner;
    resumed = true;
    co_yield 2;
  }(nested, headResumed).Share();
  auto caught = Coroutines::Catch(head, [](std::exception_ptr) { return Ints({7}); });
  // The fallback's 7 is reported as a step and is also the last value handed to this continuation,
  // which maps it to 70.
  auto chain = Coroutines::ContinueWith<Value>(caught, [](Value v) { return Describe(v) == "7" ? 70 : 0; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "7", "70"}));
  EXPECT_FALSE(headResumed);
}

TEST(RoutineChain, failing_fallback_passes_on_and_is_not_handled_twice) {
  int handlerCalls = 0;
  auto fallbackError = MakeError("fallback");
  std::exception_ptr later;
  // The first error arrives before any value. The fallback then reports 5 and fails itself; that
  // second error must go on to the next Catch instead of re-entering this handler.
  auto caught = Coroutines::Catch(IntsThenThrow({}, MakeError("first")), [&](std::exception_ptr) {
    ++handlerCalls;
    return IntsThenThrow({5}, fallbackError);
  });
  auto chain = Coroutines::Catch(caught, [&](std::exception_ptr e) { later = e; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"5"}));
  EXPECT_EQ(handlerCalls, 1);
  EXPECT_EQ(later, fallbackError);
}

TEST(RoutineChain, observing_step_passes_the_same_exception_object_on) {
  auto error = MakeError();
  std::exception_ptr observed, caught;
  auto watched = Coroutines::CatchAndThrow(IntsThenThrow({}, error), [&](std::exception_ptr e) { observed = e; });
  auto chain = Coroutines::Catch(watched, [&](std::exception_ptr e) { caught = e; });
  EXPECT_EQ(Steps(*chain), std::vector<std::string>{});
  // Comparing exception_ptr values checks for the same exception object, so a copy made on the way
  // would fail here.
  EXPECT_EQ(observed, error);
  EXPECT_EQ(caught, error);
}

TEST(RoutineChain, value_operation_after_an_empty_routine_reports_at_once) {
  // An empty head has no step to report, so the first MoveNext runs through its end and returns
  // the 7.
  auto chain = Coroutines::ContinueWith(Ints({}), [] { return 7; });
  EXPECT_EQ(Step(*chain), "7");
  EXPECT_EQ(Step(*chain), "end");
}

TEST(RoutineChain, wait_continuations_are_handed_out_without_being_stepped) {
  bool polled = false;
  auto wait = std::make_shared<engine::WaitForSeconds>(10.f);
  // The wait instruction becomes the step's value for whoever steps the chain. The chain does not
  // measure the ten seconds itself: the next MoveNext ends it.
  auto timed = Coroutines::ContinueWith(Ints({}), [&] { return wait; });
  EXPECT_EQ(Step(*timed), "wait");
  EXPECT_EQ(timed->Current().instruction(), wait);
  EXPECT_EQ(Step(*timed), "end");

  // The assignment inside the condition is deliberate: a single poll would set the flag and be
  // noticed below.
  auto condition = std::make_shared<engine::WaitUntil>([&] { return polled = true; });
  // The explicit return type makes the condition a plain RoutinePtr, which would otherwise be a
  // candidate for flattening like other nested routines; the test expects it handed out whole.
  auto custom = Coroutines::ContinueWith(Ints({}), [&]() -> RoutinePtr { return condition; });
  auto then = Coroutines::ContinueWith(custom, [] { return 1; });
  EXPECT_EQ(Step(*then), "routine");
  EXPECT_EQ(then->Current().routine(), condition);
  EXPECT_FALSE(polled);
  EXPECT_EQ(Step(*then), "1");
}

TEST(RoutineChain, null_routine_is_a_null_value_and_the_empty_routine_is_no_value) {
  // A null pointer still makes a step with a null value, whereas the empty routine below makes no
  // step and leaves Current at 4.
  auto nullChain = Coroutines::ContinueWith(Ints({4}), []() -> RoutinePtr { return nullptr; });
  EXPECT_EQ(Steps(*nullChain), (std::vector<std::string>{"4", "null"}));

  auto emptyChain = Coroutines::ContinueWith(Ints({4}), [] { return Coroutines::Empty(); });
  EXPECT_EQ(Steps(*emptyChain), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Describe(emptyChain->Current()), "4");
}

TEST(RoutineChain, combinators_on_the_same_operation_append_to_one_chain_in_call_order) {
  std::vector<std::string> calls;
  auto head = Coroutines::OnComplete(Ints({1}), [&] { calls.push_back("first"); });
  // The returned handle is dropped, but the operation stays attached to the head's chain. Two
  // calls on one operation therefore extend the same list and do not make two branches.
  Coroutines::OnComplete(head, [&] { calls.push_back("second"); });
  Coroutines::OnComplete(head, [&] { calls.push_back("third"); });
  Steps(*head);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(RoutineChain, a_catch_covers_only_what_comes_before_it) {
  bool earlyCalled = false;
  std::exception_ptr late;
  auto error = MakeError();
  auto early = Coroutines::Catch(Ints({1}), [&](std::exception_ptr) { earlyCalled = true; });
  // The body has no return statement, so without the explicit int the lambda would return void and
  // not be a value operation.
  auto mapped = Coroutines::ContinueWith(early, [&]() -> int { std::rethrow_exception(error); });
  auto chain = Coroutines::Catch(mapped, [&](std::exception_ptr e) { late = e; });
  Steps(*chain);
  // The error arises behind the early Catch, and the walk only moves forward, so the late one
  // receives it.
  EXPECT_FALSE(earlyCalled);
  EXPECT_EQ(late, error);
}

TEST(RoutineChain, finally_actions_run_in_list_order_during_a_walk) {
  std::vector<int> order;
  auto first = Coroutines::Finally(IntsThenThrow({}, MakeError()), [&] { order.push_back(1); });
  auto second = Coroutines::Finally(first, [&] { order.push_back(2); });
  auto caught = Coroutines::Catch(second, [&](std::exception_ptr) { order.push_back(3); });
  // Actions 1 and 2 run while the exception travels, handler 3 stops it, and action 4 then runs in
  // normal flow. All four happen in the first MoveNext, which returns false.
  auto after = Coroutines::Finally(caught, [&] { order.push_back(4); });
  EXPECT_EQ(Steps(*after), std::vector<std::string>{});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(RoutineChain, throwing_finally_starts_a_walk_at_the_next_operation) {
  auto error = MakeError();
  std::exception_ptr caught;
  // The head ends normally in the second step; the error thrown here replaces that normal flow,
  // and the following Catch turns it into a plain end.
  auto failing = Coroutines::Finally(Ints({1}), [&] { std::rethrow_exception(error); });
  auto chain = Coroutines::Catch(failing, [&](std::exception_ptr e) { caught = e; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1"}));
  EXPECT_EQ(caught, error);
}

TEST(RoutineChain, failing_handler_replaces_the_exception_for_later_operations) {
  auto replacement = MakeError("replacement");
  std::exception_ptr caught;
  // The original error is lost to later operations once this handler throws: the next Catch sees
  // the replacement.
  auto first = Coroutines::Catch(IntsThenThrow({}, MakeError()), [&](std::exception_ptr) -> int {
    std::rethrow_exception(replacement);
  });
  auto chain = Coroutines::Catch(first, [&](std::exception_ptr e) { caught = e; });
  Steps(*chain);
  EXPECT_EQ(caught, replacement);
}

TEST(RoutineChain, unhandled_exception_leaves_move_next_as_the_same_object) {
  auto error = MakeError();
  bool reached = false;
  auto chain = Coroutines::ContinueWith(IntsThenThrow({1}, error), [&] { reached = true; });
  EXPECT_EQ(Step(*chain), "1");
  try {
    chain->MoveNext();
    // FAIL returns from the test and does not throw by default, so the catch block below cannot
    // hide it.
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }
  EXPECT_FALSE(reached);
}

TEST(RoutineChain, nested_routines_run_inside_the_step_that_yields_them) {
  auto inner = Yields({V(2), Value(Ints({3}))});
  // A nested routine is not a step itself, only its values are: 1, then 2 and 3 from two levels
  // down, nothing from the empty one, then 4.
  auto chain = Coroutines::Cast<int>(Yields({V(1), Value(inner), Value(Ints({})), V(4)}));
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(Flatten, exception_leaves_the_stack_and_current_routine_as_they_were) {
  auto failing = IntsThenThrow({2}, MakeError());
  RoutinePtr current = Yields({Value(failing)});
  RoutineStack stack;
  Value value;
  // This call descends from the outer routine into the failing one, so current becomes the inner
  // routine and the outer one waits on the stack.
  ASSERT_TRUE(Coroutines::FlattenMoveNext(stack, current, value));
  EXPECT_EQ(Describe(value), "2");
  EXPECT_THROW(Coroutines::FlattenMoveNext(stack, current, value), TestError);
  // After the throw the state still names the routine that failed, with its parent on the stack
  // and the last good value in place.
  EXPECT_EQ(current, failing);
  EXPECT_EQ(stack.size(), 1u);
  EXPECT_EQ(Describe(value), "2");

  RoutinePtr plain = Yields({Value(Ints({})), Value(Ints({5}))});
  RoutineStack other;
  // One call skips the empty routine and stops at 5; the next finishes both levels and leaves the
  // stack empty.
  EXPECT_TRUE(Coroutines::FlattenMoveNext(other, plain));
  EXPECT_FALSE(Coroutines::FlattenMoveNext(other, plain));
  EXPECT_TRUE(other.empty());
}

TEST(RoutineChain, completed_chain_answers_false_and_keeps_its_value) {
  auto chain = Coroutines::Cast<int>(Ints({9}));
  Steps(*chain);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(chain->MoveNext());
  EXPECT_EQ(chain->TypedCurrent(), 9);
}

TEST(RoutineChain, abandoned_chain_runs_no_pending_finally) {
  int finallies = 0;
  {
    auto chain = Coroutines::Finally(Ints({1, 2}), [&] { ++finallies; });
    // The chain is destroyed at the end of this scope with 2 still to come. Destruction is not an
    // end or a failure, so the action stays unrun.
    EXPECT_EQ(Step(*chain), "1");
  }
  EXPECT_EQ(finallies, 0);
}

TEST(RoutineChain, any_operation_is_a_handle_on_the_whole_chain) {
  auto head = Coroutines::Cast<int>(Ints({1, 2}));
  auto tail = Coroutines::ContinueWith<int>(head, [](int x) { return x + 1; });
  // Both handles advance one shared position: the head gives 1, the tail gives 2, and the head
  // then reports the tail's 2 + 1 = 3.
  EXPECT_EQ(Step(*head), "1");
  EXPECT_EQ(Step(*tail), "2");
  EXPECT_EQ(Step(*head), "3");
  EXPECT_EQ(tail->TypedCurrent(), 3);
  EXPECT_THROW(head->Reset(), engine::NotImplementedException);
}

TEST(RoutineChain, null_head_counts_as_a_routine_that_produced_null) {
  // Starting from 1 makes the later null check prove that the action ran and received a null
  // value.
  Value seen = Value::Plain(1);
  auto chain = Coroutines::OnComplete<Value>(RoutinePtr(), [&](Value v) { seen = v; });
  EXPECT_EQ(Steps(*chain), (std::vector<std::string>{"null"}));
  EXPECT_TRUE(seen.IsNothing());
}

}  // namespace
