// Starting futures on the shared runner and waiting for several of them.
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "foundation/routines/coroutines_start.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;
using engine::RoutinePtr;
using engine::Value;

// The test framework builds a new fixture for every test, so each one steps a world of its own.
class StartAndAwait : public ::testing::Test {
 protected:
  engine::TestWorld world;

  // A typed routine that yields `frames` nulls, then `value`.
  static TypedRoutinePtr<int> After(int frames, int value) {
    // Parentheses select the count-and-fill constructor: frames = 2 and value = 10 give null,
    // null, 10. The last value becomes the result, and the routine ends one step after it.
    std::vector<Value> values(frames, Value());
    values.push_back(V(value));
    return Coroutines::Cast<int>(Yields(values));
  }
  // Steps the wait once per frame until it ends; the list of each step.
  static std::vector<ResultList<int>> Drain(engine::TestWorld& world, TypedRoutine<ResultList<int>>& wait) {
    std::vector<ResultList<int>> lists;
    // The wait is stepped by hand before each frame, so the first list is taken before the futures
    // have moved past their starting step.
    while (wait.MoveNext()) {
      lists.push_back(wait.TypedCurrent());
      world.Step();
    }
    return lists;
  }
};

TEST_F(StartAndAwait, start_runs_the_first_step_on_the_shared_runner_during_the_call) {
  auto future = Coroutines::Start(Ints({}));
  // An empty routine ends on its first step, so the future is complete before any frame has run.
  EXPECT_TRUE(future->IsRanToCompletion());
  EXPECT_TRUE(CoroutineRunner::Instance());
  auto typed = Coroutines::Start(After(1, 3));
  // Start takes the null step, the first frame yields 3, and the second frame ends the routine,
  // which completes the future.
  world.StepFrames(2);
  EXPECT_EQ(typed->Result(), 3);
}

TEST_F(StartAndAwait, start_passes_handler_and_token_to_the_future) {
  std::exception_ptr handled;
  auto error = MakeError();
  // The routine fails on its first step, so the handler has run by the time Start returns.
  Coroutines::Start(IntsThenThrow({}, error), [&](std::exception_ptr e) { handled = e; });
  EXPECT_EQ(handled, error);
  auto token = std::make_shared<CancellationToken>();
  // Start reports 1 and leaves 2 pending, so the future is still running when the token is
  // cancelled; the frame below lets it take effect.
  auto future = Coroutines::Start(Ints({1, 2}), token);
  token->Cancel();
  world.Step();
  EXPECT_TRUE(future->IsCancelled());
}

TEST_F(StartAndAwait, start_and_await_starts_at_the_call_and_fails_like_the_future) {
  int steps = 0;
  auto counting = [](int& n) -> engine::Coroutine {
    ++n;
    co_yield 1;
  }(steps).Share();
  auto wait = Coroutines::StartAndAwait(counting);
  // The count is 1 although the returned wait has not been stepped, so the routine starts with the
  // call itself.
  EXPECT_EQ(steps, 1);

  auto error = MakeError();
  int handled = 0;
  // The handler is told of the error during the call, but this does not settle it: stepping the
  // wait still throws the same exception object.
  auto failing = Coroutines::StartAndAwait(IntsThenThrow({}, error), [&](std::exception_ptr) { ++handled; });
  EXPECT_EQ(handled, 1);
  try {
    failing->MoveNext();
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }

  auto typed = Coroutines::StartAndAwait(After(0, 8));
  // The value 8 came during the call; this frame ends the routine, so the wait can report 8 in its
  // first step and then end.
  world.Step();
  EXPECT_EQ(Steps(*typed), (std::vector<std::string>{"8"}));
}

TEST_F(StartAndAwait, await_keeps_the_given_order_while_futures_complete_in_another) {
  // The futures complete in frames 3, 4 and 2, so the third is first to finish while its result
  // must still come last.
  auto futures = Coroutines::StartAll(std::vector<TypedRoutinePtr<int>>{After(2, 10), After(3, 20), After(1, 30)});
  auto wait = Coroutines::Await(futures);
  // The second future, the last to complete, ends its routine in frame 4.
  auto lists = Drain(world, *wait);
  // One list is taken before the first frame and one after each of the four frames, which makes
  // five; the fifth already holds the results.
  ASSERT_EQ(lists.size(), 5u);
  // The same list is handed out at every step, so one kept from an early step shows the final
  // results too.
  for (const auto& list : lists) EXPECT_EQ(list, lists.front());
  EXPECT_EQ(*lists.back(), (std::vector<int>{10, 20, 30}));
}

TEST_F(StartAndAwait, await_lists_stay_empty_until_the_end) {
  auto futures = Coroutines::StartAll(std::vector<TypedRoutinePtr<int>>{After(2, 1)});
  auto wait = Coroutines::Await(futures);
  ASSERT_TRUE(wait->MoveNext());
  EXPECT_TRUE(wait->TypedCurrent()->empty());
  // Comparing addresses shows that the untyped and typed views share one list and not two equal
  // copies.
  EXPECT_EQ(wait->Current().As<ResultList<int>>()->get(), wait->TypedCurrent().get());
}

TEST_F(StartAndAwait, await_of_nothing_produces_an_empty_list_then_ends) {
  auto wait = Coroutines::Await(FutureList<int>{});
  // With nothing to wait for, the wait still takes one step, so a caller reading the last list
  // gets an empty one.
  ASSERT_TRUE(wait->MoveNext());
  EXPECT_TRUE(wait->TypedCurrent()->empty());
  EXPECT_FALSE(wait->MoveNext());
  EXPECT_TRUE(Coroutines::StartAll(std::vector<RoutinePtr>{}).empty());
}

TEST_F(StartAndAwait, await_of_completed_futures_produces_the_full_list_at_once) {
  auto wait = Coroutines::Await(FutureList<int>{Future<>::FromResult(1), Future<>::FromResult(2)});
  // No frame is run here: completed futures need no waiting step before the full list.
  ASSERT_TRUE(wait->MoveNext());
  EXPECT_EQ(*wait->TypedCurrent(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(wait->MoveNext());
}

TEST_F(StartAndAwait, cancelled_future_ends_the_wait_with_defaults_and_the_others_run_on) {
  auto futures = Coroutines::StartAll(std::vector<TypedRoutinePtr<int>>{After(0, 5), After(1, 6), After(4, 7)});
  world.Step();
  // After one frame the first future has completed, while the second has yielded its 6 but not yet
  // ended. Cancelling it now discards that value, so its entry is 0.
  futures[1]->Cancel();
  auto wait = Coroutines::Await(futures);
  ASSERT_TRUE(wait->MoveNext());
  // The third entry is 0 because that future is still running; ending the wait does not stop it.
  EXPECT_EQ(*wait->TypedCurrent(), (std::vector<int>{5, 0, 0}));
  EXPECT_FALSE(wait->MoveNext());
  // Together with the frame above this makes five: After(4, 7) yields 7 in the fourth and ends in
  // the fifth.
  world.StepFrames(4);
  EXPECT_EQ(futures[2]->Result(), 7);
}

TEST_F(StartAndAwait, faulted_future_fails_the_wait_with_exactly_its_exception) {
  auto error = MakeError();
  auto cancelled = Coroutines::Start(After(3, 1));
  cancelled->Cancel();
  auto faulted = Coroutines::Start(Coroutines::Cast<int>(IntsThenThrow({}, error)), [](std::exception_ptr) {});
  // The cancelled future stands first on purpose: a fault must win over a cancellation whatever
  // the order.
  auto wait = Coroutines::Await(FutureList<int>{cancelled, faulted});
  try {
    wait->MoveNext();
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }
  // The exception is thrown once; after it the wait counts as ended.
  EXPECT_FALSE(wait->MoveNext());
}

TEST_F(StartAndAwait, start_all_and_await_spawns_in_order_at_its_first_step) {
  std::vector<int> spawned;
  auto wait = Coroutines::StartAllAndAwait(std::vector<int>{3, 1, 2}, [&](int n) {
    spawned.push_back(n);
    return After(n, n * 10);
  });
  // Unlike StartAndAwait, nothing is spawned by the call itself; the spawner waits for the first
  // MoveNext.
  EXPECT_TRUE(spawned.empty());
  auto lists = Drain(world, *wait);
  EXPECT_EQ(spawned, (std::vector<int>{3, 1, 2}));
  // Results follow the input order 3, 1, 2, although the routine for 1 finishes first.
  EXPECT_EQ(*lists.back(), (std::vector<int>{30, 10, 20}));
}

TEST_F(StartAndAwait, untyped_start_all_and_await_collects_values) {
  auto wait = Coroutines::StartAllAndAwait(std::vector<int>{1, 2}, [](int n) { return Ints({n}); });
  // Untyped routines give a list of Value, so the int-only Drain helper does not fit and the loop
  // is written out.
  ResultList<Value> last;
  while (wait->MoveNext()) {
    last = wait->TypedCurrent();
    world.Step();
  }
  ASSERT_EQ(last->size(), 2u);
  EXPECT_EQ(Describe((*last)[0]), "1");
  EXPECT_EQ(Describe((*last)[1]), "2");
}

TEST_F(StartAndAwait, spawner_failure_fails_the_first_step_and_earlier_futures_run_on) {
  std::vector<std::shared_ptr<Future<int>>> started;
  auto error = MakeError();
  auto wait = Coroutines::StartAllAndAwait(std::vector<int>{1, 2}, [&](int n) -> TypedRoutinePtr<int> {
    if (n == 2) std::rethrow_exception(error);
    return After(2, n);
  });
  EXPECT_THROW(wait->MoveNext(), TestError);
  EXPECT_EQ(CoroutineRunner::Instance()->gameObject().name(), "CoroutineRunner");
  // The routine for 1 was started before the spawner threw for 2, and it keeps running without a
  // wait that collects it.
  EXPECT_EQ(world.runtime().routines().runningCount(), 1u);
}

}  // namespace
