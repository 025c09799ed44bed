// The game server client's queue at 200 calls: every body serialised and its address
// signed as a send pass does, the whole queue written to the preferences and the disk as
// the save loop does, and read back as a restart does.
#include <benchmark/benchmark.h>

#include <deque>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/growth.h"

#include "economy/backend/backend.h"
#include "economy/backend/tests/stored_queue_sample.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"

namespace {

constexpr int QueueLength = 200;

struct Quiet {
  Quiet() { engine::LogStream::Instance().SetConsoleEnabled(false); }
};

// A mixed queue: rounds and their ends, purchases, life requests, league calls.
Backend::CachedData FilledQueue(int length = QueueLength) {
  Backend::CachedData data;
  for (int i = 0; i < length; ++i) {
    std::shared_ptr<BackendCall> call = MixedQueueCall(i, "battle-1");
    call->UserId = "user-0123456789";
    call->DeviceId = "device-0123456789";
    data.BackendCallContainers.push_back(std::make_shared<BackendCallContainer>(call));
  }
  return data;
}

// What every benchmark here starts from: a quiet log, a fresh data root and world, a
// client with its settings and the filled queue.
struct QueueBench {
  QueueBench() { backend.SetSettings(BackendSettings{"https://game.example", "0123456789abcdef"}); }

  // Every body serialised and its address signed, as a send pass does.
  void SerializeAndSign() {
    for (const auto& container : queue.BackendCallContainers) {
      std::string body = container->ConvertCallToJson();
      benchmark::DoNotOptimize(backend.GetRequestUrl(*container, "user-0123456789", body));
    }
  }
  bool Persist() { return queue.Save(Backend::DefaultStoreName, &Backend::StoredQueueSettings()); }

  Quiet quiet;
  engine::TempDataRoot root;
  engine::TestWorld world;
  Backend backend;
  Backend::CachedData queue = FilledQueue();
};

void BM_SerializeAndSign200Calls(benchmark::State& state) {
  QueueBench bench;
  for (auto _ : state) bench.SerializeAndSign();
  state.SetItemsProcessed(state.iterations() * QueueLength);
}
BENCHMARK(BM_SerializeAndSign200Calls)->Unit(benchmark::kMicrosecond);

void BM_Persist200Calls(benchmark::State& state) {
  QueueBench bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.Persist());
}
BENCHMARK(BM_Persist200Calls)->Unit(benchmark::kMicrosecond);

// Both at once, as a busy offline spell ends: send pass bodies and signatures, then the save.
void BM_SerializeSignAndPersist200Calls(benchmark::State& state) {
  QueueBench bench;
  for (auto _ : state) {
    bench.SerializeAndSign();
    benchmark::DoNotOptimize(bench.Persist());
  }
}
BENCHMARK(BM_SerializeSignAndPersist200Calls)->Unit(benchmark::kMicrosecond);

void BM_Load200Calls(benchmark::State& state) {
  QueueBench bench;
  bench.Persist();
  for (auto _ : state) {
    auto loaded = Backend::LoadQueue(Backend::DefaultStoreName);
    if (loaded->BackendCallContainers.size() != QueueLength) state.SkipWithError("queue lost calls");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_Load200Calls)->Unit(benchmark::kMicrosecond);

// The queue at 100, 1,000 and 10,000 calls: every answered call leaving from the front, a
// save after one call was answered and one queued (as the save loop finds it), and the
// restart's load. References in the same run: popping shared pointers off a std::deque,
// writing the stored text to a file, and parsing it into a JSON tree. Goal: growth
// exponent at most 1.1 for each.
void BM_QueueGrowth(benchmark::State& state) {
  QueueBench bench;
  const long sizes[] = {100, 1000, 10000};
  double erase[3] = {}, eraseRef[3] = {}, save[3] = {}, saveRef[3] = {}, load[3] = {}, loadRef[3] = {};
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      const int n = static_cast<int>(sizes[k]);
      Backend::CachedData filled = FilledQueue(n);
      // Erase: the answered calls leave one after another; per call.
      erase[k] = bench::MicrosecondsPerCall([&] {
        Backend::CachedData queue;
        queue.BackendCallContainers = filled.BackendCallContainers;
        while (Dequeue(queue.BackendCallContainers)) {
        }
      }, 3) / n;
      eraseRef[k] = bench::MicrosecondsPerCall([&] {
        std::deque<std::shared_ptr<BackendCallContainer>> queue(filled.BackendCallContainers.begin(),
                                                               filled.BackendCallContainers.end());
        while (!queue.empty()) queue.pop_front();
      }, 3) / n;
      // Save: one answered, one queued, written.
      save[k] = bench::MicrosecondsPerCall([&] {
        auto front = filled.BackendCallContainers.front();
        Dequeue(filled.BackendCallContainers);
        filled.BackendCallContainers.push_back(std::make_shared<BackendCallContainer>(front->Call));
        filled.SaveQueue(Backend::DefaultStoreName);
      }, 3);
      const std::string stored = engine::PlayerPrefs::Instance().GetString("qmu_BackendCalls");
      const std::string file = bench.root.Path() + "/reference.txt";
      saveRef[k] = bench::MicrosecondsPerCall([&] {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
        out.flush();
      }, 3);
      load[k] = bench::MicrosecondsPerCall([&] {
        auto loaded = Backend::LoadQueue(Backend::DefaultStoreName);
        if (loaded->BackendCallContainers.size() != static_cast<std::size_t>(n)) state.SkipWithError("queue lost calls");
      }, 3);
      loadRef[k] = bench::MicrosecondsPerCall([&] { benchmark::DoNotOptimize(JSON::Deserialize(stored)); }, 3);
    }
  }
  for (int k = 0; k < 3; ++k) {
    bench::Report(state, "erase_per_call_", sizes[k], erase[k], eraseRef[k]);
    bench::Report(state, "save_", sizes[k], save[k], saveRef[k]);
    bench::Report(state, "load_", sizes[k], load[k], loadRef[k]);
  }
  // Per-call erase: 0 is constant a call; the others are of the whole.
  state.counters["erase_exponent"] = 1.0 + bench::Exponent(100, erase[0], 10000, erase[2]);
  state.counters["save_exponent"] = bench::Exponent(100, save[0], 10000, save[2]);
  state.counters["load_exponent"] = bench::Exponent(100, load[0], 10000, load[2]);
}
BENCHMARK(BM_QueueGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
