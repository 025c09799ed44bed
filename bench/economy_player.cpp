// The player model's two hot paths: saving it (serialising the stored form into the
// preferences and writing them to disk), and a transaction with its signals (a round's
// end: coins, experience, a level check, listeners on every counter).
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/player/main_player.h"
#include "economy/player/reward_transactions.h"
#include "economy/player/round_transactions.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"

namespace {

// Turns console logging off when constructed and has no destructor to turn it on again, so the
// setting outlasts the benchmark. Each benchmark declares it first, so building the player is
// already covered.
struct Quiet {
  Quiet() { engine::LogStream::Instance().SetConsoleEnabled(false); }
};

// A player with something in every part of its stored form.
std::unique_ptr<MainPlayer> FilledPlayer() {
  auto player = std::make_unique<MainPlayer>();
  player->SetLevel(42);
  player->SetExperience(150000);
  player->CoinsData().Set(12345);
  player->GoldData().Set(67);
  for (auto kind : {BoostBaseType::MysticBomb, BoostBaseType::TimeBonus, BoostBaseType::ColorSplash,
                    BoostBaseType::BlackHole, BoostBaseType::SuperCube})
    player->GetBoostData(kind).Set(3);
  player->SetUserWeeklyAwards(UserAwards({{"medal1", 2}, {"medal3", 5}}));
  player->LastSelectedBoostIndices() = {0, 2, 4};
  return player;
}

// Measures only the conversion to JSON text: the player is built once before the loop, and no data
// root or world is set up.
void BM_PlayerSerialize(benchmark::State& state) {
  Quiet quiet;
  auto player = FilledPlayer();
  for (auto _ : state) benchmark::DoNotOptimize(JSON::Serialize(*player));
}
BENCHMARK(BM_PlayerSerialize);

// The locals are destroyed in reverse order, so the player goes first, then the world, and the
// data root last.
void BM_PlayerSave(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::TestWorld world;
  auto player = FilledPlayer();
  for (auto _ : state) {
    // Marked again in every iteration, so that each flush is preceded by a new change to save.
    player->MarkDirtyForSaving();
    player->FlushPendingSave();
  }
}
BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMicrosecond);

// One player serves the whole run and is not reset, so each round is applied to the state the
// previous one left.
void BM_EndOfRoundTransactionWithSignals(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::TestWorld world;
  auto player = FilledPlayer();
  // The listeners add each new value here, which gives them real work. The sum is 64 bits wide
  // because balances of 12345 would pass the 32-bit limit after about 174,000 calls.
  std::int64_t seen = 0;
  player->Coins().AmountChanged().AddListener([&](std::int32_t, std::int32_t now) { seen += now; });
  player->Gold().AmountChanged().AddListener([&](std::int32_t, std::int32_t now) { seen += now; });
  player->ExperienceChangedSignal().AddListener([&](std::int64_t, std::int64_t now) { seen += now; });
  player->LevelChangedSignal().AddListener([&](std::int32_t, std::int32_t now) { seen += now; });
  // Filled once outside the loop; every iteration reads the same round result.
  IngameStatisticsModel statistics;
  statistics.GameConfigurationModel = std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes::AllNormal, true, false);
  statistics.ObtainedCoins = 45;
  statistics.BaseExperience = 180;
  statistics.ScoreWithLevelBonus = 90000;
  for (auto _ : state) {
    // A new transaction is built for each execution, so its construction is part of the measured
    // time.
    EndOfRoundTransaction round(statistics);
    player->ExecuteTransaction(round);
  }
  // Uses the sum after the loop, so the compiler cannot drop the listeners' additions as unused.
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_EndOfRoundTransactionWithSignals);

}  // namespace

BENCHMARK_MAIN();
