// The score path of one tap: a removed group of 30 gems through the gem-group calculator
// and the score system (Normal-mode damping, the score event to the statistics tracker),
// made by the board injector as in a round, without views. Reports time and heap
// allocations per removal; a removal should allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/config/balance_data_generators.h"
#include "round/score/score_system.h"

namespace {

class CountingTracker : public IngameStatisticsTracker {
 public:
  long long lastScore = 0;
  void OnScoreChanged(int newScore) override { lastScore = newScore; }
};

}  // namespace

GAME_TYPE_NAME(CountingTracker, "CountingTracker")

static void BM_ScoreOneGroupOf30(benchmark::State& state) {
  Injector::ResetForTests();
  Injector::Bind<IngameStatisticsTracker, CountingTracker>();
  auto score = Injector::Get<ScoreSystem>();
  score->GenerateBalanceData(DefaultBalanceDataGenerator(BalanceScreen::Portrait));
  score->Configure(true, GameMode::Normal);
  auto calculator = score->CreateCalculator<BaseGemGroupCalculator>();
  const long long allocationsBefore = engine::AllocationCount();
  for (auto _ : state) {
    score->UpdateScore(30, *calculator);
    benchmark::DoNotOptimize(score->Score());
  }
  state.counters["allocs_per_removal"] =
      static_cast<double>(engine::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  calculator.reset();
  score.reset();
  Injector::ResetForTests();
}
// A fixed count keeps the total far from the 32-bit end (about 290 points a removal once damped).
BENCHMARK(BM_ScoreOneGroupOf30)->Iterations(1000000);

BENCHMARK_MAIN();
