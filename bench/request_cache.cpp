// The request cache near its cap: storing a 100,000-character resource into a SQLite
// cache that already holds about 19.9 million characters (so every store evicts the
// least recently used entry), and looking one up (which also touches its row).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/temp_data_root.h"
#include "platform_client/request_cache/sqlite_storage_strategy.h"

namespace {

constexpr int kEntrySize = 100'000;
constexpr int kEntries = 199;

void Fill(SQLiteStorageStrategy& storage, const std::string& content) {
  for (int i = 0; i < kEntries; ++i) storage.Store("/resource/" + std::to_string(i), content, "etag");
}

void BM_RequestCacheStoreNearCap(benchmark::State& state) {
  engine::TempDataRoot root;
  SQLiteStorageStrategy storage(root.Path() + "/qpxcache.3.db");
  const std::string content(kEntrySize, 'x');
  Fill(storage, content);
  int next = kEntries;
  for (auto _ : state) storage.Store("/resource/" + std::to_string(next++), content, "etag");
  state.counters["total_chars"] = static_cast<double>(storage.GetStats().TotalSize);
}
BENCHMARK(BM_RequestCacheStoreNearCap)->Unit(benchmark::kMicrosecond);

void BM_RequestCacheLookupNearCap(benchmark::State& state) {
  engine::TempDataRoot root;
  SQLiteStorageStrategy storage(root.Path() + "/qpxcache.3.db");
  Fill(storage, std::string(kEntrySize, 'x'));
  int i = 0;
  for (auto _ : state) {
    auto value = storage.GetValue("/resource/" + std::to_string(i++ % kEntries));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_RequestCacheLookupNearCap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
