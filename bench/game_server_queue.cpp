// The game server client's queue at 200 calls: every body serialised and its address
// signed as a send pass does, the whole queue written to the preferences and the disk as
// the save loop does, and read back as a restart does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/social_calls.h"
#include "economy/backend/tournament_calls.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"

namespace {

constexpr int QueueLength = 200;

struct Quiet {
  Quiet() { engine::LogStream::Instance().SetConsoleEnabled(false); }
};

// A mixed queue: rounds and their ends, purchases, life requests, league calls.
Backend::CachedData FilledQueue() {
  static const std::vector<BoostType> boosts{BoostType::MysticBomb(), BoostType::SuperCubeFlower()};
  IngameStatisticsModel round;
  round.BaseExperience = 1200;
  round.ScoreWithLevelBonus = 81'500;
  round.BombsDissolved = 2;
  Backend::CachedData data;
  for (int i = 0; i < QueueLength; ++i) {
    std::shared_ptr<BackendCall> call;
    switch (i % 6) {
      case 0: call = std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, true); break;
      case 1: call = std::make_shared<TeamBattleEndOfRoundCall>(round, 12, 60'000, "battle-1", 90'000); break;
      case 2: call = std::make_shared<BuyBoostCall>(BoostBaseType::BlackHole, 3, ResourceType::Gold); break;
      case 3:
        call = std::make_shared<AcceptItemCall>(std::vector<AcceptItemCall::AcceptRequest>{
            {"request-1", "friend-1", "digest-1", true}, {"request-2", "friend-2", "digest-2", false}});
        break;
      case 4: call = std::make_shared<GlobalTournamentUserCall>("DE", ProfileImage::Avatar2); break;
      default: call = std::make_shared<GlobalTournamentEndOfRoundCall>(round, 12, 60'000); break;
    }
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

}  // namespace

BENCHMARK_MAIN();
