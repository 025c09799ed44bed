/*
 * Checks that a routine's promise resolves when the routine ends, but stays pending when it throws
 * or its runner's scene is unloaded, and then tests Promise by itself. The routine tests create a
 * TestWorld before starting anything and step its frames by hand, counting progress through an int
 * the test owns.
 */
#include "puzzle_engine/util/coroutine_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/core/yield_instruction.h"

namespace {

// Adds one to steps before each yield and once more at the end: Frames(2) yields twice and leaves
// steps at 3. The int must outlive the routine.
engine::Coroutine Frames(int frames, int* steps) {
  for (int i = 0; i < frames; ++i) {
    ++*steps;
    co_yield nullptr;
  }
  ++*steps;
}

engine::Coroutine Failing() {
  co_yield nullptr;
  throw engine::InvalidOperationException("boom");
}

TEST(CoroutineExtensions, the_promise_is_resolved_once_the_routine_has_ended) {
  engine::TestWorld world;
  int steps = 0;
  auto promise = CoroutineExtensions::RunCoroutine(Frames(2, &steps));
  EXPECT_EQ(steps, 1);  // the first step runs inside the call
  int thens = 0;
  promise->Then([&] { ++thens; });
  world.StepFrames(1);
  EXPECT_TRUE(promise->IsPending());
  world.StepFrames(2);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(promise->IsResolved());
  EXPECT_EQ(thens, 1);
  promise->Then([&] { ++thens; });  // already resolved: runs at once
  EXPECT_EQ(thens, 2);
}

TEST(CoroutineExtensions, a_failing_routine_leaves_its_promise_pending) {
  engine::TestWorld world;
  auto promise = CoroutineExtensions::RunCoroutine(Failing());
  // More frames than the single yield needs, so a promise still pending here is due to the
  // exception, not to lack of time.
  world.StepFrames(3);
  EXPECT_TRUE(promise->IsPending());
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST(CoroutineExtensions, routines_share_one_runner_until_its_scene_is_unloaded) {
  engine::TestWorld world;
  engine::SceneManager::RegisterScene("First", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("Second", [](engine::Scene) {});
  engine::SceneManager::LoadScene("First");
  int steps = 0;
  // A hundred yields keep this routine unfinished when the second scene loads.
  auto first = CoroutineExtensions::RunCoroutine(Frames(100, &steps));
  auto runner = CoroutineExtensions::runner();
  auto handle = CoroutineExtensions::StartCoroutine(Frames(100, &steps));
  EXPECT_EQ(CoroutineExtensions::runner(), runner);
  EXPECT_EQ(runner->name(), "GameObject");

  engine::SceneManager::LoadScene("Second");
  world.StepFrames(2);
  EXPECT_FALSE(runner);
  int later = 0;
  auto second = CoroutineExtensions::RunCoroutine(Frames(0, &later));
  EXPECT_TRUE(CoroutineExtensions::runner());
  EXPECT_NE(CoroutineExtensions::runner(), runner);
  // Twice the frames the first routine would need, so it would have finished had it still been
  // running.
  world.StepFrames(200);
  EXPECT_TRUE(first->IsPending());  // its runner is gone: pending for ever
  EXPECT_TRUE(second->IsResolved());
}

TEST(Promise, resolves_once_and_chains) {
  Promise promise;
  std::string order;
  auto next = promise.Then([&] { order += "a"; });
  next->Then([&] { order += "b"; });
  promise.Then([&] { order += "c"; });
  promise.Resolve();
  // "b" comes before "c" because the first action's step resolves next, running its chain, before
  // the second attached action starts.
  EXPECT_EQ(order, "abc");
  EXPECT_THROW(promise.Resolve(), engine::InvalidOperationException);
}

TEST(Promise, a_throwing_action_does_not_stop_the_later_ones) {
  Promise promise;
  std::string order;
  auto failed = promise.Then([] { throw engine::FormatException("first"); });
  auto after = promise.Then([&] { order += "b"; });
  promise.Then([] { throw engine::InvalidOperationException("second"); });
  // The exception types differ to show which one comes out: the one thrown first, after the
  // remaining actions have run.
  EXPECT_THROW(promise.Resolve(), engine::FormatException);
  EXPECT_EQ(order, "b");
  EXPECT_TRUE(after->IsResolved());
  EXPECT_TRUE(failed->IsPending());  // its action never completed
}

}  // namespace
