// Per-frame cost of futures: one step of a future, one step through ten nested chains,
// and a whole engine frame with a future on a runner beside an empty frame.
// "allocs/step" counts operator new calls per step (0 in a steady state).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/future.h"
#include "engine/testing/allocation_counter.h"

namespace {

engine::RoutinePtr Forever() {
  return []() -> engine::Coroutine {
    for (int i = 0;; ++i) co_yield i;
  }()
             .Share();
}

// `depth` chains, each a chain operation over a routine that yields the next one.
engine::RoutinePtr NestedChains(int depth) {
  if (depth == 0) return Forever();
  auto level = [](engine::RoutinePtr inner) -> engine::Coroutine { co_yield inner; }(NestedChains(depth - 1)).Share();
  return Coroutines::Cast<int>(level);
}

void StepFuture(benchmark::State& state, TypedRoutinePtr<int> routine) {
  engine::TestWorld world;
  auto future = std::make_shared<Future<int>>(std::move(routine));
  auto& time = world.runtime().time();
  for (int i = 0; i < 3; ++i) {
    ++time.frameCount;
    future->MoveNext();
  }
  const long long before = engine::AllocationCount();
  for (auto _ : state) {
    ++time.frameCount;
    benchmark::DoNotOptimize(future->MoveNext());
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(engine::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_FutureStep(benchmark::State& state) { StepFuture(state, Coroutines::Cast<int>(Forever())); }
BENCHMARK(BM_FutureStep);

void BM_NestedChainStep(benchmark::State& state) {
  StepFuture(state, Coroutines::Cast<int>(NestedChains(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_NestedChainStep)->Arg(10);

struct Host : engine::Component {};

void BM_WorldFrame(benchmark::State& state) {
  engine::TestWorld world;
  auto host = engine::GameObject::Create("host")->AddComponent<Host>();
  std::shared_ptr<Future<int>> future;
  if (state.range(0) > 0) future = std::make_shared<Future<int>>(Coroutines::Cast<int>(NestedChains(10)))->Start(host);
  world.StepFrames(3);
  const long long before = engine::AllocationCount();
  for (auto _ : state) world.Step();
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(engine::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldFrame)->ArgName("withNestedFuture")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
