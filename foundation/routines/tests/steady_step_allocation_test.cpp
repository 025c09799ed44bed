// A running future's steady step allocates nothing, also through chains and nested
// routines. Counts every operator new of this test binary while the steps run.
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/future.h"

namespace {

engine::RoutinePtr Forever() {
  return []() -> engine::Coroutine {
    for (int i = 0;; ++i) co_yield i;
  }()
             .Share();
}

engine::RoutinePtr NestedForever(int depth) {
  if (depth == 0) return Forever();
  return [](engine::RoutinePtr inner) -> engine::Coroutine { co_yield inner; }(NestedForever(depth - 1)).Share();
}

// Allocations made by `steps` further steps of the future, one per frame.
long AllocationsOfSteps(engine::TestWorld& world, Future<int>& future, int steps) {
  auto& time = world.runtime().time();
  for (int i = 0; i < 3; ++i) {  // warm up: first steps may make the stacks
    ++time.frameCount;
    future.MoveNext();
  }
  const long long before = engine::AllocationCount();
  for (int i = 0; i < steps; ++i) {
    ++time.frameCount;
    if (!future.MoveNext()) return -1;
  }
  return engine::AllocationCount() - before;
}

TEST(SteadyStep, running_future_steps_without_allocating) {
  engine::TestWorld world;
  struct Case {
    const char* name;
    TypedRoutinePtr<int> routine;
  };
  const Case cases[] = {
      {"chain over a routine", Coroutines::Cast<int>(Forever())},
      {"ten-deep nested routines", Coroutines::Cast<int>(NestedForever(10))},
      {"chain of chains", Coroutines::Cast<int>(Coroutines::Cast<int>(Forever()))},
  };
  for (const auto& c : cases) {
    auto future = std::make_shared<Future<int>>(c.routine);
    EXPECT_EQ(AllocationsOfSteps(world, *future, 100), 0) << c.name;
  }
}

}  // namespace
