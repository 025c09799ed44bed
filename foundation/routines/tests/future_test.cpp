// Futures on a runner: one step per frame, the result convention, faults, cancellation,
// awaiting, the shared runner and the start forms of the task runner.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/core/time.h"
#include "engine/runtime/log_capture.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/future.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;
using engine::RoutinePtr;
using engine::Value;

struct Host : engine::Component {};

class FutureTest : public ::testing::Test {
 protected:
  // Must stay above the runner: members are built in order of declaration, so the world exists
  // before the game object is created and is destroyed after the runner reference.
  engine::TestWorld world;
  engine::Ref<Host> runner = engine::GameObject::Create("host")->AddComponent<Host>();

  // Start makes the first step before it returns, so a routine's first value is already in Current
  // at frame 0 and a routine that throws at once is already faulted. With no handler given, errors
  // go to the default one, which logs.
  template <class T>
  std::shared_ptr<Future<T>> StartOn(TypedRoutinePtr<T> routine, Future<>::ErrorHandler handler = {},
                                     std::shared_ptr<ICancellationToken> token = {}) {
    return std::make_shared<Future<T>>(std::move(routine), std::move(handler), std::move(token))->Start(runner);
  }
  static TypedRoutinePtr<int> IntRoutine(RoutinePtr routine) { return Coroutines::Cast<int>(std::move(routine)); }
  // Current of the future after each of `frames` frames.
  template <class F>
  std::vector<std::string> SeenEachFrame(const F& future, int frames) {
    // The first entry is read before a frame passes, so the list is one longer than the frame
    // count: 2 frames give 3 entries.
    std::vector<std::string> seen{Describe(future->Current())};
    for (int i = 0; i < frames; ++i) {
      world.Step();
      seen.push_back(future->IsCompleted() ? "done" : Describe(future->Current()));
    }
    return seen;
  }
};

TEST_F(FutureTest, routine_that_ends_at_once_has_completed_when_start_returns) {
  auto future = StartOn(IntRoutine(Ints({})));
  EXPECT_TRUE(future->IsRanToCompletion());
  EXPECT_TRUE(future->IsStarted());
  EXPECT_EQ(future->Result(), 0);
}

TEST_F(FutureTest, nested_routine_runs_inside_the_parents_steps_one_value_per_frame) {
  // Start shows 1. Frame 1 enters the nested routine and takes its 2 in the same step, frame 2
  // gives 3, and frame 3 leaves it, passes through the empty routine and reaches 4, all in one
  // step. Frame 4 finds the end.
  auto nested = Yields({V(2), V(3)});
  auto future = StartOn(IntRoutine(Yields({V(1), Value(nested), Value(Ints({})), V(4)})));
  EXPECT_EQ(SeenEachFrame(future, 4), (std::vector<std::string>{"1", "2", "3", "4", "done"}));
  EXPECT_EQ(future->Result(), 4);
}

TEST_F(FutureTest, result_is_the_last_value_when_it_is_of_the_result_type) {
  struct Case {
    std::vector<Value> yields;
    int result;
  };
  // An earlier 7 is not kept when something else comes last: a wait, a text or null gives the
  // default 0. A nested routine as the last item counts by its own last value, 8.
  const std::vector<Case> cases = {
      {{V(1), V(7)}, 7},
      {{V(7), Value(std::make_shared<engine::WaitForEndOfFrame>())}, 0},
      {{V(7), Value::Plain(std::string("text"))}, 0},
      {{V(7), Value()}, 0},
      {{V(7), Value(Yields({V(8)}))}, 8},
  };
  for (const auto& c : cases) {
    auto future = StartOn(IntRoutine(Yields(c.yields)));
    world.StepUntil([&] { return future->IsCompleted(); }, 10);
    ASSERT_TRUE(future->IsRanToCompletion());
    EXPECT_EQ(future->Result(), c.result);
  }
}

TEST_F(FutureTest, untyped_future_keeps_any_last_value) {
  auto future = StartOn<Value>(Coroutines::Cast<Value>(Yields({V(1), Value::Plain(std::string("x"))})));
  world.StepFrames(2);
  EXPECT_EQ(Describe(future->Result()), "\"x\"");
}

TEST_F(FutureTest, future_stepped_by_its_runner_and_a_parent_advances_once_per_frame) {
  std::vector<int> stepFrames;
  // The vector comes in as a parameter, not a capture: a coroutine reads captures through its
  // closure object, and this closure is a temporary that is gone before the later steps run.
  auto counting = [](std::vector<int>& frames) -> engine::Coroutine {
    for (int i = 0; i < 3; ++i) {
      frames.push_back(engine::Time::frameCount());
      co_yield i;
    }
  }(stepFrames).Share();
  auto inner = StartOn(IntRoutine(counting));
  // The parent yields a future that the runner also steps by itself. Without the limit of one step
  // per frame, a frame number could be recorded twice; the expected 0, 1, 2 shows one step in each
  // frame.
  auto parent = StartOn<Value>(Coroutines::Cast<Value>(Yields({Value(std::static_pointer_cast<engine::Routine>(inner))})));
  world.StepFrames(4);
  EXPECT_EQ(stepFrames, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(inner->IsRanToCompletion());
  EXPECT_TRUE(parent->IsRanToCompletion());
}

TEST_F(FutureTest, end_of_frame_wait_yielded_in_a_frame_resumes_at_the_end_of_the_next) {
  std::vector<int> frames;
  auto body = [](std::vector<int>& out) -> engine::Coroutine {
    // This yield moves the body off the start call, so the first number is recorded in frame 1.
    // The wait yielded there ends at the end of frame 2, not of frame 1, which gives 1, 2.
    co_yield nullptr;
    out.push_back(engine::Time::frameCount());
    co_yield std::make_shared<engine::WaitForEndOfFrame>();
    out.push_back(engine::Time::frameCount());
  }(frames).Share();
  auto future = StartOn(IntRoutine(body));
  world.StepFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
  EXPECT_TRUE(future->IsCompleted());
}

TEST_F(FutureTest, token_is_polled_at_the_next_step_and_cancels_without_the_handler) {
  int handled = 0;
  auto token = std::make_shared<CancellationToken>();
  auto future = StartOn(IntRoutine(Yields({Value(std::make_shared<engine::WaitForSeconds>(10.f)), V(1)})),
                        [&](std::exception_ptr) { ++handled; }, token);
  // The routine is inside a 10 second wait and takes no step, so the token is not looked at and
  // five frames later the future still runs. The first step after the wait sees the token and ends
  // the future as cancelled; as this is no fault, the handler stays silent.
  token->Cancel();
  world.StepFrames(5);
  EXPECT_FALSE(future->IsCompleted());
  world.StepUntil([&] { return future->IsCompleted(); }, 1000);
  EXPECT_TRUE(future->IsCancelled());
  EXPECT_FALSE(future->IsRanToCompletion());
  EXPECT_EQ(handled, 0);
}

TEST_F(FutureTest, token_cancelled_after_completion_changes_nothing) {
  auto token = std::make_shared<CancellationToken>();
  auto future = StartOn(IntRoutine(Ints({3})), {}, token);
  world.Step();
  ASSERT_TRUE(future->IsRanToCompletion());
  token->Cancel();
  EXPECT_FALSE(future->MoveNext());
  EXPECT_FALSE(future->IsCancelled());
  EXPECT_EQ(future->Result(), 3);
}

TEST_F(FutureTest, cancelled_future_stops_its_engine_routine_and_reports_not_completed) {
  int handled = 0;
  auto future = StartOn(IntRoutine(Ints({1, 2, 3})), [&](std::exception_ptr) { ++handled; });
  // Dispose cancels. The routine is not stepped again, so Current stays at the 1 from Start and
  // can still be read, while Result and TypedCurrent throw.
  future->Dispose();
  EXPECT_TRUE(future->IsCancelled());
  world.StepFrames(3);
  EXPECT_EQ(Describe(future->Current()), "1");
  EXPECT_EQ(handled, 0);
  try {
    future->Result();
    FAIL() << "no exception";
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.TypeName(), "System.Exception");
    EXPECT_EQ(e.Message(), "Not completed");
  }
  EXPECT_THROW(future->TypedCurrent(), engine::Exception);
}

TEST_F(FutureTest, future_cancelled_inside_its_own_step_ends_cancelled_without_a_result) {
  // Body and future need each other, so the body refers to this pointer, which must be filled
  // before the second step locks it. The body ends normally in the step that cancels it, and that
  // end must not turn the cancelled state into a completed one.
  std::weak_ptr<Future<int>> self;
  auto body = [](std::weak_ptr<Future<int>>& me) -> engine::Coroutine {
    co_yield 1;
    me.lock()->Cancel();
  }(self).Share();
  int handled = 0;
  auto future = std::make_shared<Future<int>>(IntRoutine(body), [&](std::exception_ptr) { ++handled; });
  self = future;
  future->Start(runner);
  world.StepFrames(2);
  EXPECT_TRUE(future->IsCancelled());
  EXPECT_FALSE(future->IsRanToCompletion());
  EXPECT_EQ(handled, 0);
}

TEST_F(FutureTest, running_future_result_is_not_completed) {
  auto future = StartOn(IntRoutine(Ints({1, 2})));
  EXPECT_THROW(future->Result(), engine::Exception);
  EXPECT_EQ(future->TypedCurrent(), 0);
  EXPECT_THROW(future->Reset(), engine::NotImplementedException);
}

TEST_F(FutureTest, fault_calls_the_handler_once_and_rethrows_from_result_and_current) {
  auto error = MakeError();
  std::vector<std::exception_ptr> handled;
  auto future = StartOn(IntRoutine(IntsThenThrow({1}, error)), [&](std::exception_ptr e) { handled.push_back(e); });
  world.StepFrames(3);
  EXPECT_TRUE(future->IsFaulted());
  EXPECT_EQ(future->Exception(), error);
  EXPECT_EQ(handled, std::vector<std::exception_ptr>{error});
  // The unary plus turns each lambda into a function pointer; two closures have different types
  // and could not share one braced list.
  for (auto read : {+[](Future<int>& f) { f.Result(); }, +[](Future<int>& f) { f.Current(); }}) {
    try {
      read(*future);
      FAIL() << "no exception";
    } catch (...) {
      EXPECT_EQ(std::current_exception(), error);
    }
  }
  EXPECT_TRUE(world.log().Messages(engine::LogType::Exception).empty());
}

TEST_F(FutureTest, throwing_handler_is_dropped_and_not_called_again) {
  int calls = 0;
  auto future = StartOn(IntRoutine(IntsThenThrow({}, MakeError())), [&](std::exception_ptr e) {
    ++calls;
    // The error thrown out of the handler must not escape Start, nor bring a second call when the
    // ended future is stepped again.
    std::rethrow_exception(e);
  });
  world.StepFrames(2);
  EXPECT_TRUE(future->IsFaulted());
  EXPECT_FALSE(future->MoveNext());
  EXPECT_EQ(calls, 1);
}

TEST_F(FutureTest, default_handler_writes_one_exception_entry) {
  auto future = StartOn(IntRoutine(IntsThenThrow({}, MakeError("default"))));
  EXPECT_TRUE(future->IsFaulted());
  world.Step();
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST_F(FutureTest, later_change_of_the_default_handler_does_not_reach_existing_futures) {
  auto original = Future<>::DefaultExceptionHandler();
  auto future = std::make_shared<Future<int>>(IntRoutine(IntsThenThrow({}, MakeError())));
  int replaced = 0;
  // The future took its handler when it was built, so this one stays uncalled even though Start
  // comes later. The old handler is put back because this setting outlives the test and the lambda
  // refers to a local.
  Future<>::SetDefaultExceptionHandler([&](std::exception_ptr) { ++replaced; });
  future->Start(runner);
  Future<>::SetDefaultExceptionHandler(original);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST_F(FutureTest, await_of_a_faulted_future_faults_the_awaiting_one_after_the_inner_handler) {
  auto error = MakeError();
  std::vector<std::string> order;
  auto inner = StartOn(IntRoutine(IntsThenThrow({1}, error)), [&](std::exception_ptr) { order.push_back("inner"); });
  std::exception_ptr outerError;
  auto outer = StartOn(inner->Await(), [&](std::exception_ptr e) {
    order.push_back("outer");
    outerError = e;
  });
  world.StepFrames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(outerError, error);
}

TEST_F(FutureTest, await_of_a_cancelled_future_ends_with_the_default) {
  auto inner = StartOn(IntRoutine(Ints({5, 6})));
  // A cancelled future hands on the default 0 instead of an error, so the continuation still runs
  // and gives 0 + 100 = 100. The awaiting future completes and is not cancelled itself.
  auto awaiting = StartOn(Coroutines::ContinueWith(inner->Await(), [](int v) { return v + 100; }));
  inner->Cancel();
  world.StepFrames(3);
  ASSERT_TRUE(awaiting->IsRanToCompletion());
  EXPECT_EQ(awaiting->Result(), 100);
}

TEST_F(FutureTest, from_result_is_complete_at_once_and_never_started) {
  auto future = Future<>::FromResult(42);
  EXPECT_TRUE(future->IsCompleted());
  EXPECT_TRUE(future->IsRanToCompletion());
  EXPECT_FALSE(future->IsStarted());
  EXPECT_EQ(future->Result(), 42);
  auto awaited = future->Await();
  EXPECT_EQ(Steps(*awaited), (std::vector<std::string>{"42"}));
}

TEST_F(FutureTest, yielding_a_completed_future_goes_on_in_the_same_step_but_its_await_costs_a_frame) {
  auto done = Future<>::FromResult(9);
  // The finished future is passed over within the start step, so 1 is there at once and the 9 is
  // not seen. Through Await the 9 is a yielded value that takes up a step, and 10 follows a frame
  // later.
  auto direct = StartOn(IntRoutine(Yields({Value(std::static_pointer_cast<engine::Routine>(done)), V(1)})));
  EXPECT_EQ(Describe(direct->Current()), "1");
  auto viaAwait = StartOn(Coroutines::ContinueWith(done->Await(), [](int v) { return Coroutines::Yield(v + 1); }));
  EXPECT_EQ(SeenEachFrame(viaAwait, 2), (std::vector<std::string>{"9", "10", "done"}));
}

TEST_F(FutureTest, routine_handle_results_are_not_handed_on_by_await) {
  auto handle = runner->StartCoroutine(Ints({1}));
  auto future = Future<>::FromResult(Value(handle));
  auto awaited = future->Await();
  ASSERT_TRUE(awaited->MoveNext());
  EXPECT_TRUE(awaited->Current().IsNothing());
}

TEST_F(FutureTest, start_with_a_missing_runner_fails_with_the_missing_object_error) {
  auto unset = std::make_shared<Future<int>>(IntRoutine(Ints({1})));
  EXPECT_THROW(unset->Start(engine::Ref<engine::Component>()), engine::NullReferenceException);
  auto gone = engine::GameObject::Create("gone")->AddComponent<Host>();
  engine::Object::DestroyImmediate(&gone->gameObject());
  EXPECT_THROW(unset->Start(gone), engine::MissingReferenceException);
}

TEST_F(FutureTest, destroyed_runner_leaves_the_future_running_for_good) {
  auto host = engine::GameObject::Create("short")->AddComponent<Host>();
  auto future = std::make_shared<Future<int>>(IntRoutine(Ints({1, 2})))->Start(host);
  // With its component gone nothing steps the future any more, and it neither faults nor cancels
  // by itself. Code that waits for its completion would wait forever; cancelling by hand still
  // works.
  engine::Object::DestroyImmediate(&host->gameObject());
  world.StepFrames(3);
  EXPECT_FALSE(future->IsCompleted());
  future->Cancel();
  EXPECT_TRUE(future->IsCancelled());
}

class TaskRunnerTest : public FutureTest {};

TEST_F(TaskRunnerTest, untyped_start_hands_the_last_value_once_more_and_completes_a_step_later) {
  auto plain = LoomBehaviourTaskRunnerExtensions::StartTask(runner, Ints({1}));
  auto cast = LoomBehaviourTaskRunnerExtensions::StartTask(runner, Ints({1}), nullptr, nullptr);
  auto typed = LoomBehaviourTaskRunnerExtensions::StartTask(runner, IntRoutine(Ints({1})));
  // The plain start repeats the last value: 1 at the start, 1 again in frame 1, done in frame 2.
  // The other two futures run in the same world, so these frames finish them as well.
  EXPECT_EQ(SeenEachFrame(plain, 2), (std::vector<std::string>{"1", "1", "done"}));
  EXPECT_TRUE(cast->IsCompleted());
  EXPECT_TRUE(typed->IsCompleted());
  EXPECT_EQ(Describe(plain->Result()), "1");
  EXPECT_EQ(typed->Result(), 1);
}

TEST_F(TaskRunnerTest, untyped_start_hands_a_final_wait_to_the_runner_twice) {
  auto wait = std::make_shared<engine::WaitForEndOfFrame>();
  auto future = LoomBehaviourTaskRunnerExtensions::StartTask(runner, Yields({Value(wait)}));
  EXPECT_EQ(future->Current().instruction(), wait);
  // The second hand-over of the same wait object means the frame end is waited for twice, so the
  // future is not complete after one frame.
  world.Step();
  EXPECT_FALSE(future->IsCompleted());
  EXPECT_EQ(future->Current().instruction(), wait);
  world.StepUntil([&] { return future->IsCompleted(); }, 5);
  EXPECT_TRUE(future->IsRanToCompletion());
}

TEST_F(TaskRunnerTest, from_result_on_a_component_completes_one_frame_later) {
  auto future = LoomBehaviourTaskRunnerExtensions::FromResult(runner, std::string("ready"));
  EXPECT_FALSE(future->IsCompleted());
  world.Step();
  ASSERT_TRUE(future->IsRanToCompletion());
  EXPECT_EQ(future->Result(), "ready");

  int calls = 0;
  auto made = LoomBehaviourTaskRunnerExtensions::FromResult(runner, [&] { return ++calls; });
  EXPECT_EQ(calls, 1);
  world.Step();
  EXPECT_EQ(made->Result(), 1);
}

TEST_F(TaskRunnerTest, start_after_delay_runs_the_action_after_the_wait_and_completes_a_step_later) {
  // At 0.25 seconds a frame, the 1 second delay is over after 1.0 / 0.25 = 4 frames. The action
  // runs in frame 4 and the future ends in frame 5 with a null result. The host is made anew after
  // this world, as the fixture's runner was made for the other one.
  engine::TestWorld quarterFrames(0.25);
  auto host = engine::GameObject::Create("host")->AddComponent<Host>();
  std::vector<int> ran;
  auto future = LoomBehaviourTaskRunnerExtensions::StartAfterDelay(host, engine::TimeSpan::FromSeconds(1.0),
                                                                   [&] { ran.push_back(engine::Time::frameCount()); });
  quarterFrames.StepFrames(3);
  EXPECT_TRUE(ran.empty());
  quarterFrames.Step();
  EXPECT_EQ(ran, std::vector<int>{4});
  EXPECT_FALSE(future->IsCompleted());
  quarterFrames.Step();
  ASSERT_TRUE(future->IsRanToCompletion());
  EXPECT_TRUE(future->Result().IsNothing());
}

class SharedRunnerTest : public FutureTest {};

TEST_F(SharedRunnerTest, is_made_once_on_its_own_kept_object) {
  auto first = CoroutineRunner::Instance();
  EXPECT_EQ(first->gameObject().name(), "CoroutineRunner");
  EXPECT_EQ(CoroutineRunner::Instance(), first);
  EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(SharedRunnerTest, destroyed_runner_is_made_anew_and_its_routines_end) {
  int steps = 0;
  auto counting = [](int& n) -> engine::Coroutine {
    for (;;) {
      ++n;
      co_yield nullptr;
    }
  }(steps).Share();
  auto first = CoroutineRunner::Instance();
  CoroutineRunner::StartRoutine(counting);
  world.Step();
  // One step came from StartRoutine itself and one from the frame. The loop has no end of its own,
  // so the count staying at 2 is due to the destroyed runner.
  EXPECT_EQ(steps, 2);
  engine::Object::DestroyImmediate(&first->gameObject());
  world.StepFrames(2);
  EXPECT_EQ(steps, 2);
  auto second = CoroutineRunner::Instance();
  EXPECT_TRUE(second);
  EXPECT_NE(second.address(), first.address());
  EXPECT_EQ(second->gameObject().name(), "CoroutineRunner");
}

TEST_F(SharedRunnerTest, stop_routine_and_shutdown_end_what_runs_on_it) {
  int steps = 0;
  auto make = [&steps] {
    return [](int& n) -> engine::Coroutine {
      for (;;) {
        ++n;
        co_yield nullptr;
      }
    }(steps).Share();
  };
  auto handle = CoroutineRunner::StartRoutine(make());
  CoroutineRunner::StopRoutine(handle);
  world.Step();
  // Starting made the only step. StartTask below adds one more at its own start, then Shutdown
  // destroys the runner, so the count ends at 2 and the future stays incomplete.
  EXPECT_EQ(steps, 1);
  auto future = CoroutineRunner::StartTask(make());
  auto runnerBefore = CoroutineRunner::Instance();
  CoroutineRunner::Shutdown();
  EXPECT_FALSE(runnerBefore);
  world.Step();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(future->IsCompleted());
}

TEST_F(SharedRunnerTest, any_destroyed_runner_clears_the_shared_one) {
  auto shared = CoroutineRunner::Instance();
  auto other = engine::GameObject::Create("other")->AddComponent<CoroutineRunner>();
  engine::Object::DestroyImmediate(&other->gameObject());
  auto next = CoroutineRunner::Instance();
  EXPECT_NE(next.address(), shared.address());
}

}  // namespace
