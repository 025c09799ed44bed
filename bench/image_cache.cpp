// The picture cache: a sprite served from memory (goal: no heap allocation) and the first
// load of a 128 x 128 picture from its file (read, hash, decode, sprite).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "social/image_cache/image_cache_service.h"

namespace {

std::vector<std::uint8_t> Picture128() {
  engine::Texture texture(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      texture.SetPixel(x, y, engine::Color32{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 90, 255});
  return engine::PngCodec::Encode(texture);
}

void BM_GetSpriteFromMemory(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::TempDataRoot root;
  ImageCacheService cache;
  cache.AddImageData("fb_1234567890", Picture128());
  const std::string id = "fb_1234567890";
  benchmark::DoNotOptimize(cache.GetSprite(id));  // loaded once
  const long long before = engine::AllocationCount();
  for (auto _ : state) {
    auto sprite = cache.GetSprite(id);
    benchmark::DoNotOptimize(sprite);
  }
  state.counters["allocs_per_get"] =
      static_cast<double>(engine::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetSpriteFromMemory);

void BM_FirstLoadOf128Picture(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::TempDataRoot root;
  ImageCacheService writer;
  writer.AddImageData("fb_1", Picture128());
  for (auto _ : state) {
    ImageCacheService fresh(writer.folder());  // nothing in memory: the file is read and decoded
    auto sprite = fresh.GetSprite("fb_1");
    benchmark::DoNotOptimize(sprite);
  }
}
BENCHMARK(BM_FirstLoadOf128Picture)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
