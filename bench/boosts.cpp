// Boosts and the diamond meter on the game's portrait board (7x8 gems and the spawner
// row), presented with its views and driven by the board clock as a round runs it:
// - one resting frame with two boosts placed by SpawnBoost (their life-time tick, the
//   per-second evaluation, the highlights) and the meter running (its drain and the
//   spawn routine's wait), beside the bare frame of the same board without any boost or
//   diamond feature bound; time and heap allocations per steady frame;
// - one black hole on the full board, from the tap to its score (the hole, the flights of
//   its copies and their lightning lines, the removed gems' explosions); time, frames and
//   allocations per hole, the pools filled by an untimed first hole.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/specials_bench_board.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/specials/black_holes/black_hole_dissolve_controller.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

namespace {

// The presented portrait board, with the boosts and the meter or bare.
struct BoostBoard : SpecialsBenchBoard {
  explicit BoostBoard(bool specials) : SpecialsBenchBoard(Options{specials, false, Configuration}) {}
  static std::shared_ptr<GameConfigurationModel> Configuration() {
    return std::make_shared<GameConfigurationModel>(
        GameMode::Normal,
        std::make_shared<std::vector<BoostType>>(
            std::vector<BoostType>{BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::BlackHole()}),
        IngameDiamondTypes::MagicDiamond, false, false);
  }
  // Frames until no gem moves (at most 10 s).
  void Settle() {
    for (int i = 0; i < 600 && Moving(false); ++i) Step();
    for (int i = 0; i < 30; ++i) Step();  // the views' own tweens end too
  }
};

BoostHandlerFeature& Handler() { return static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>()); }
SpawnDiamondsSystemFeature& Meter() {
  return static_cast<SpawnDiamondsSystemFeature&>(*Injector::Get<SpawnDiamondsSystem>());
}

// Puts a boost of each kind on its own valid group, the meter half full.
bool PlaceTwoBoosts() {
  auto boosts = Injector::Get<BoostSystem>();
  boosts->RemoveAllSpawnedBoosts();
  const auto& groups = Injector::Get<GemSystem>()->GetOrCreateGemGroups(nullptr, nullptr);
  if (groups.Count() < 2) return false;
  const bool placed =
      Handler().SpawnBoost(boosts->GetBoostByBaseType(BoostType::BaseType::MysticBomb), groups.entries()[0].second) &&
      Handler().SpawnBoost(boosts->GetBoostByBaseType(BoostType::BaseType::TimeBonus), groups.entries()[1].second);
  Meter().IncreaseDiamondMeterQuantityBy(50.f - Meter().Meter());
  return placed;
}

void RestingFrame(benchmark::State& state, bool specials) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  BoostBoard board(specials);
  if (!board.ready()) {
    state.SkipWithError("the board did not load");
    return;
  }
  board.Settle();
  // The boosts live 3.5 s of board time: they are placed again, untimed, after 2 s of timed
  // frames (3 s with the untimed second of fading in).
  constexpr int kReplaceEvery = 120;
  if (specials && !PlaceTwoBoosts()) {
    state.SkipWithError("no two groups for the boosts");
    return;
  }
  // The highlights fade in, and the idle hint (after 3 s without a tap) comes up.
  for (int i = 0; i < 240; ++i) board.Step();
  int frame = 0;
  long long allocations = 0;
  long long frames = 0;
  std::chrono::steady_clock::duration elapsed{};
  for (auto _ : state) {
    if (specials && ++frame % kReplaceEvery == 0) {
      state.PauseTiming();
      PlaceTwoBoosts();
      for (int i = 0; i < 60; ++i) board.Step();
      state.ResumeTiming();
    }
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    board.Step();
    elapsed += std::chrono::steady_clock::now() - started;
    allocations += engine::AllocationCount() - before;
    ++frames;
  }
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (specials) {
    state.counters["spawned_boosts"] = static_cast<double>(Injector::Get<BoostSystem>()->SpawnedBoosts.Count());
    state.counters["meter"] = Meter().Meter();
  }
}

void BM_RestingFrameWithTwoBoostsAndTheMeter(benchmark::State& state) { RestingFrame(state, true); }
BENCHMARK(BM_RestingFrameWithTwoBoostsAndTheMeter)->Iterations(3000)->Repetitions(3);

void BM_RestingFrameBare(benchmark::State& state) { RestingFrame(state, false); }
BENCHMARK(BM_RestingFrameBare)->Iterations(3000)->Repetitions(3);

// A black hole on the group of the board's first valid group: the tap and every frame
// until the hole has scored; the refill that follows settles untimed.
void BM_BlackHoleOnAFullBoard(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  BoostBoard board(true);
  if (!board.ready()) {
    state.SkipWithError("the board did not load");
    return;
  }
  board.Settle();
  auto boosts = Injector::Get<BoostSystem>();
  auto gems = Injector::Get<GemSystem>();
  auto holes = Injector::Get<BlackHoleBoostDissolveController>();
  auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
  const auto hole = boosts->GetBoostByBaseType(BoostType::BaseType::BlackHole);
  // A hole on the first valid group, its boost placed first; none without a group.
  auto placeHole = [&]() -> std::shared_ptr<Entity> {
    board.Settle();
    const auto& groups = gems->GetOrCreateGemGroups(nullptr, nullptr);
    if (groups.Empty() || !Handler().SpawnBoost(hole, groups.entries().front().second)) return nullptr;
    return groups.entries().front().second->Items.front();
  };
  // The first hole fills the pools of views (untimed).
  if (const auto item = placeHole()) {
    tapper.Tap(item);
    for (int i = 0; i < 600 && holes->HolesRunning() > 0; ++i) board.Step();
  }
  long long allocations = 0;
  long long frames = 0;
  long long gemsTaken = 0;
  std::chrono::steady_clock::duration elapsed{};
  for (auto _ : state) {
    state.PauseTiming();
    const auto item = placeHole();
    state.ResumeTiming();
    if (!item) {
      state.SkipWithError("no group for the hole");
      break;
    }
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    tapper.Tap(item);
    if (holes->Current()) gemsTaken += static_cast<long long>(holes->Current()->AffectedGemsList.size());
    for (int i = 0; i < 600 && holes->HolesRunning() > 0; ++i, ++frames) board.Step();
    elapsed += std::chrono::steady_clock::now() - started;
    allocations += engine::AllocationCount() - before;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["hole_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters["frames_per_hole"] = static_cast<double>(frames) / n;
  state.counters["gems_per_hole"] = static_cast<double>(gemsTaken) / n;
  state.counters["allocs_per_hole"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_BlackHoleOnAFullBoard)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
