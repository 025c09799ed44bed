// Cancellation tokens and the signalled await routine.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "foundation/routines/await_enumerator.h"
#include "foundation/routines/future.h"
#include "foundation/routines/scene_node_cancelation_token.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;

// The first callback throws, yet the other two must still run. Comparing exception pointers proves
// that the very same exception object comes out, not a copy or the later OtherError.
TEST(CancellationToken, cancel_notifies_every_callback_in_order_then_rethrows_the_first_failure) {
  CancellationToken token;
  std::vector<std::string> calls;
  auto first = MakeError("first");
  token.Canceled.Add([&](CancellationToken& t) {
    calls.push_back(t.IsCanceled() ? "a:canceled" : "a");
    std::rethrow_exception(first);
  });
  token.Canceled.Add([&](CancellationToken&) {
    calls.push_back("b");
    throw OtherError("second");
  });
  token.Canceled.Add([&](CancellationToken& t) {
    calls.push_back("c");
    // Subscribing while the token is cancelling must neither call the new callback nor leave it
    // stored: "late" is missing from the calls and the count ends at 0.
    t.Canceled.Add([&](CancellationToken&) { calls.push_back("late"); });
  });
  try {
    token.Cancel();
    FAIL() << "no exception";
  } catch (...) {
    EXPECT_EQ(std::current_exception(), first);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a:canceled", "b", "c"}));
  EXPECT_TRUE(token.IsCanceled());
  EXPECT_EQ(token.Canceled.Count(), 0u);
  // A second Cancel must not throw or call anything, so the count stays at the three calls already
  // made.
  token.Cancel();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(CancellationToken, starts_with_one_callback_and_unsubscribes_the_last_subscription_of_a_callback) {
  CancellationToken token;
  // A fresh token already counts one subscription, which the later count includes: 1 + 2 added - 1
  // removed = 2.
  EXPECT_EQ(token.Canceled.Count(), 1u);
  int calls = 0;
  auto callback = std::make_shared<const CancellationToken::Callback>([&](CancellationToken&) { ++calls; });
  token.Canceled += callback;
  token.Canceled += callback;
  token.Canceled -= callback;
  EXPECT_EQ(token.Canceled.Count(), 2u);
  token.Cancel();
  // One of the two equal subscriptions is left, so the callback runs once.
  EXPECT_EQ(calls, 1);
}

TEST(SceneNodeCancelationToken, answers_cancelled_once_the_watched_object_is_gone) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("watched");
  auto host = node->AddComponent<engine::Component>();
  auto byObject = SceneNodeCancelation::CreateCancelationToken(node);
  auto byComponent = SceneNodeCancelation::CreateCancelationToken(host);
  bool raised = false;
  byObject->Canceled.Add([&](CancellationToken&) { raised = true; });
  EXPECT_FALSE(byObject->IsCanceled());
  EXPECT_FALSE(byComponent->IsCanceled());
  engine::Object::Destroy(node.Get());
  // The world is stepped before polling so that the destruction has been carried out by then.
  world.Step();
  EXPECT_TRUE(byObject->IsCanceled());
  EXPECT_TRUE(byComponent->IsCanceled());
  EXPECT_FALSE(raised);
  EXPECT_TRUE(SceneNodeCancelationToken(engine::Ref<engine::GameObject>()).IsCanceled());
}

TEST(AwaitEnumerator, waits_until_signalled_then_yields_the_value_once) {
  AwaitEnumerator<int> waiting;
  EXPECT_FALSE(waiting.IsSignaled());
  // While unsignalled, each step succeeds and shows the int default, 0, so a waiting routine stays
  // alive instead of ending.
  EXPECT_EQ(Step(waiting), "0");
  EXPECT_EQ(Step(waiting), "0");
  waiting.Signal(5);
  EXPECT_TRUE(waiting.IsSignaled());
  EXPECT_EQ(Step(waiting), "5");
  EXPECT_EQ(waiting.TypedCurrent(), 5);
  EXPECT_EQ(Step(waiting), "end");
  EXPECT_EQ(Step(waiting), "end");
}

TEST(AwaitEnumerator, default_signal_ends_at_the_next_step) {
  AwaitEnumerator<int> waiting;
  // A signal equal to the type's default yields no value: 0 goes straight to the end, where 5 in
  // the test above took one more step.
  waiting.Signal(0);
  EXPECT_EQ(Step(waiting), "end");

  AwaitEnumerator<> untyped;
  untyped.Signal();
  EXPECT_EQ(Step(untyped), "end");
}

TEST(AwaitEnumerator, failure_is_thrown_at_every_step_even_after_reset) {
  AwaitEnumerator<int> waiting;
  auto error = MakeError();
  waiting.Fail(error);
  for (int i = 0; i < 2; ++i) {
    try {
      waiting.MoveNext();
      // By default FAIL returns from the test instead of throwing, so the catch below does not
      // swallow it.
      FAIL() << "no exception";
    } catch (...) {
      EXPECT_EQ(std::current_exception(), error);
    }
    // Reset must not clear the failure; the second pass expects the same exception object again.
    waiting.Reset();
  }
}

TEST(AwaitEnumerator, dispose_disposes_a_disposable_value) {
  struct Resource {
    bool disposed = false;
    void Dispose() { disposed = true; }
  };
  AwaitEnumerator<std::shared_ptr<Resource>> waiting;
  // Disposing while the held pointer is still null must do nothing harmful, and the routine must
  // still accept a signal afterwards.
  waiting.Dispose();
  auto resource = std::make_shared<Resource>();
  waiting.Signal(resource);
  waiting.Dispose();
  EXPECT_TRUE(resource->disposed);
}

TEST(AwaitEnumerator, run_by_a_future_gives_its_signal_as_the_result) {
  engine::TestWorld world;
  auto host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  auto waiting = std::make_shared<AwaitEnumerator<int>>();
  auto future = std::make_shared<Future<int>>(waiting)->Start(host);
  world.StepFrames(3);
  EXPECT_FALSE(future->IsCompleted());
  waiting->Signal(12);
  // Two frames are needed after the signal: one step yields 12, and the next finds the end, which
  // completes the future with the last value.
  world.StepFrames(2);
  ASSERT_TRUE(future->IsRanToCompletion());
  EXPECT_EQ(future->Result(), 12);
}

}  // namespace
