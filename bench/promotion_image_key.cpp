// The image cache key of a promotion picture's 200-character address, as every
// availability check and preload computes it. Goal: under 1 us a key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "meta/promotions/promotion_image_key.h"

namespace {

void BM_PromotionImageKey(benchmark::State& state) {
  std::string address = "https://cdn.example.com/promotions/2026/winter/";
  while (address.size() < 196) address += "ab\xC3\xA9";
  address.resize(196);
  address += ".png";
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(PromotionImageCacheKey("screen", address));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  state.counters["us_per_key"] =
      std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PromotionImageKey)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
