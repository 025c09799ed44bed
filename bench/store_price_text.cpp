// Composing a shop price text from the store's price string, as every offer and sale cell
// does when it is shown: the reformat and compose patterns are compiled once. Goal: under
// 20 us a text.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/runtime/log.h"
#include "meta/store/string_utils.h"

namespace {

void BM_ComposePriceText(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  const std::string prices[] = {"$4.99", "4,99 \u20ac", "\u00a33.99", "12,- kr"};
  benchmark::DoNotOptimize(StringUtils::ComposePriceStringFromCurrencyString(prices[0], prices[0], true));
  std::size_t i = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::string& price = prices[i++ % 4];
    benchmark::DoNotOptimize(StringUtils::ComposePriceStringFromCurrencyString(price, price, true));
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  state.counters["us_per_text"] = std::chrono::duration<double, std::micro>(elapsed).count() /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComposePriceText)->Iterations(2000);

// The compose step alone (an end price already in the game's format).
void BM_ComposeOnly(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  const std::string price = "4,99 \u20ac", end = "3.99";
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::ComposePriceStringFromCurrencyString(price, end));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  state.counters["us_per_text"] = std::chrono::duration<double, std::micro>(elapsed).count() /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComposeOnly)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
