// The board-wide specials on the game's portrait board (7x8 gems and the spawner row),
// presented with its views and driven by the board clock as a round runs it. Each measures
// one use, from the tap to the board resting full again (or the effect's end), with time,
// frames and heap allocations per use:
// - the lucky gem: every gem removed and scored, the picture queued in the spawners and
//   trickled in until the board is full and still;
// - one laser diamond in the board's middle: eight beams out and back, the diamond's hit,
//   the score (the refill afterwards settles untimed);
// - one super cube: the board frozen, its holes filled, every gem sorted into its colour's
//   corner block and the moves run out.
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
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/cubes/super_cube_boost_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

namespace {

constexpr int kFrameLimit = 1200;

struct SpecialsBoard : SpecialsBenchBoard {
  SpecialsBoard() : SpecialsBenchBoard(Options{true, true, Configuration}) {}
  static std::shared_ptr<GameConfigurationModel> Configuration() {
    return std::make_shared<GameConfigurationModel>(
        TournamentMode::Weekly, GameMode::Normal, IngameUsedGemColors::All,
        std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::SuperCube()}),
        IngameDiamondTypes::AllNormal, false, true, false, false, false, false, 0, 0);
  }
  static bool Full() {
    auto grid = Injector::Get<Grid>();
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x)
        if (!grid->GetItem(x, y)) return false;
    return true;
  }
  // No spawner has queued gems left, no gem is going, none moves, every cell is filled.
  static bool Resting() {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->willBeDestroyed() || (e->spawning && !e->spawning->queue.empty())) return false;
    return Full() && !Moving(true);
  }
  // Frames until the board is full and still; then the views' own tweens end too.
  void Settle() {
    for (int i = 0; i < kFrameLimit && !Resting(); ++i) Step();
    for (int i = 0; i < 30; ++i) Step();
  }
};

BoostHandlerFeature& Handler() { return static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>()); }
TapperGemGroupHandlerFeature& Tapper() {
  return static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
}

struct Use {
  long long allocations = 0;
  long long frames = 0;
  std::chrono::steady_clock::duration elapsed{};
};

void Report(benchmark::State& state, const Use& use, const char* unit) {
  const double n = static_cast<double>(state.iterations());
  state.counters[std::string(unit) + "_us"] = std::chrono::duration<double, std::micro>(use.elapsed).count() / n;
  state.counters[std::string("frames_per_") + unit] = static_cast<double>(use.frames) / n;
  state.counters[std::string("allocs_per_") + unit] = static_cast<double>(use.allocations) / n;
  state.counters["allocs_per_frame"] =
      use.frames ? static_cast<double>(use.allocations) / static_cast<double>(use.frames) : 0.0;
}

// Places the boost of the kind on the board's first valid group and answers the gem to tap.
std::shared_ptr<Entity> PlaceBoost(BoostType::BaseType kind) {
  auto boosts = Injector::Get<BoostSystem>();
  boosts->RemoveAllSpawnedBoosts();
  const auto& groups = Injector::Get<GemSystem>()->GetOrCreateGemGroups(nullptr, nullptr);
  if (groups.Empty()) return nullptr;
  const auto& group = groups.entries().front().second;
  if (!Handler().SpawnBoost(boosts->GetBoostByBaseType(kind), group)) return nullptr;
  return group->Items.front();
}

// Each use: the tap and every frame until `done` holds.
template <class Prepare, class Done>
void Measure(benchmark::State& state, const char* unit, Prepare prepare, Done done) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  SpecialsBoard board;
  if (!board.ready()) {
    state.SkipWithError("the board did not load");
    return;
  }
  Use use;
  for (auto _ : state) {
    state.PauseTiming();
    board.Settle();
    const std::shared_ptr<Entity> tapped = prepare(board);
    if (!tapped) {
      state.ResumeTiming();
      state.SkipWithError("nothing to tap");
      break;
    }
    state.ResumeTiming();
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    Tapper().Tap(tapped);
    for (int i = 0; i < kFrameLimit && !done(board); ++i, ++use.frames) board.Step();
    use.elapsed += std::chrono::steady_clock::now() - started;
    use.allocations += engine::AllocationCount() - before;
  }
  Report(state, use, unit);
}

void BM_LuckyRefillOfAFullBoard(benchmark::State& state) {
  Measure(
      state, "refill", [](SpecialsBoard&) { return PlaceBoost(BoostType::BaseType::Lucky); },
      [](SpecialsBoard& board) { return board.Resting(); });
}
BENCHMARK(BM_LuckyRefillOfAFullBoard)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_OneLaserOnAFullBoard(benchmark::State& state) {
  const IntVector2 middle{3, 4};
  Measure(
      state, "laser",
      [middle](SpecialsBoard& board) -> std::shared_ptr<Entity> {
        if (!Injector::Get<Events>()->SpawnDiamond(DiamondTypes::LaserDiamond, middle)) return nullptr;
        board.Settle();
        return Injector::Get<Grid>()->GetItem(middle);
      },
      [](SpecialsBoard&) {
        return static_cast<ActiveDiamondSystemFeature&>(*Injector::Get<ActiveDiamondSystem>()).Count() == 0;
      });
}
BENCHMARK(BM_OneLaserOnAFullBoard)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_OneSuperCubeSort(benchmark::State& state) {
  int sortsBefore = 0;
  Measure(
      state, "sort",
      [&sortsBefore](SpecialsBoard&) {
        sortsBefore = static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>()).SortsDone();
        return PlaceBoost(BoostType::BaseType::SuperCube);
      },
      [&sortsBefore](SpecialsBoard&) {
        return static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>()).SortsDone() > sortsBefore;
      });
}
BENCHMARK(BM_OneSuperCubeSort)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
