// One steady engine frame: 1,000 active components with a trivial Update and 200 routines
// waiting (half on a long WaitForSeconds, half on a WaitUntil that stays false). Reports
// the frame time and the heap allocations per frame (counted by replacing operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/runtime.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"

namespace {

class Ticker final : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long long ticks = 0;
};

engine::Coroutine WaitLong() { co_yield std::make_shared<engine::WaitForSeconds>(1e9f); }

engine::Coroutine WaitNever(const bool& flag) {
  co_yield std::make_shared<engine::WaitUntil>([&flag] { return flag; });
}

void BM_EngineFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  bool never = false;
  std::vector<engine::Ref<Ticker>> tickers;
  for (int i = 0; i < 1000; ++i) tickers.push_back(engine::GameObject::Create("ticker")->AddComponent<Ticker>());
  for (int i = 0; i < 200; ++i) {
    auto& host = *tickers[static_cast<std::size_t>(i)];
    if (i % 2 == 0)
      host.StartCoroutine(WaitLong());
    else
      host.StartCoroutine(WaitNever(never));
  }
  for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60.0);  // warm the reused buffers

  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;

  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["routines"] = static_cast<double>(world.routines().runningCount());
  benchmark::DoNotOptimize(tickers.front()->ticks);
}
BENCHMARK(BM_EngineFrame);

}  // namespace

BENCHMARK_MAIN();
