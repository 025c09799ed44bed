// One roll of a wheel: the weighted draw over a ten-segment table, as every spin makes
// it. It must not allocate.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "meta/rewards/spinning_wheel_configuration.h"

namespace {

// Times repeated weighted draws from one fixed table and counts their heap allocations.
// TenSegments builds the table once, outside the measured loop, and the benchmark passes the same
// table to each roll. The shared generator is seeded first, so the sequence of draws repeats from
// run to run.
SpinningWheelRewards TenSegments() {
  SpinningWheelRewards table;
  const SpinningWheelRewardRarity rarities[] = {SpinningWheelRewardRarity::Normal, SpinningWheelRewardRarity::High,
                                                SpinningWheelRewardRarity::Low};
  for (int i = 0; i < 10; ++i) {
    RewardsDelta delta;
    delta.CoinsDelta = 50 * (i + 1);
    // The rarities cycle, so Normal gets four segments (0, 3, 6, 9) and High and Low three each,
    // with coins from 50 to 500.
    table.WheelRewards.emplace_back(rarities[i % 3], delta);
  }
  table.Propabilities = {{SpinningWheelRewardRarity::Low, 2.f},
                         {SpinningWheelRewardRarity::Normal, 10.f},
                         {SpinningWheelRewardRarity::High, 16.f}};
  return table;
}

void BM_RollRewardIndex(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  const auto table = TenSegments();
  engine::Random::Shared().InitState(42);
  // One roll before the counting starts keeps any first-use cost out of the figures.
  benchmark::DoNotOptimize(MetaSpinningWheelConfiguration::RollRewardIndex(table));
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(MetaSpinningWheelConfiguration::RollRewardIndex(table));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Read before the counters are filled, because inserting those allocates.
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_roll"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters["allocs_per_roll"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_RollRewardIndex)->Iterations(200000);

}  // namespace

BENCHMARK_MAIN();
