// The feature library's costs on a headless library board (later features add theirs):
// - BM_RestFrame: a steady frame at rest of a 7x8 board with every input rule wired,
//   beside the same board with only gems and spawners (`ratio_to_bare`); the goal is no
//   heap allocation at rest (`allocs_per_frame`).
// - BM_SwapAndMatchCycle: one drag that makes a match, from the touch to the settled board
//   (the board is rebuilt outside the timing).
// - BM_TrickleAtRest/<gravity>: one trickle of a full 9x9 board at rest, with the area
//   gravity (TricklingSystem) and the one-area gravity (SimpleTricklingSystem); the goal is
//   no heap allocation (`allocs_per_trickle`).
// - BM_TrickleRefill/<gravity>: the first trickle after 20 gems were cleared (the real pass,
//   the predicted refill and its colours), with its allocations (`allocs_per_trickle`).
// - BM_ObstacleRestFrame: the steady frame again with every obstacle and the drop items
//   wired (EveryObstacleGame) on a 7x8 level full of covers and blockers, beside the bare
//   board (`ratio_to_bare`, `allocs_per_frame`).
// - BM_ExplodingChain: ten exploding blockers in a row, from the hit on the first until the
//   board is settled and all ten are gone (`frames`, `hits`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/library_board.h"
#include "puzzle_engine/systems/hit_entity.h"

#define AREA_TRICKLE_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) X(TricklingSystem, trickling)
GAME_FEATURE_LIST(AreaTrickleGameFeatures, AREA_TRICKLE_GAME)
class AreaTrickleGame : public LibraryEvents<AreaTrickleGameFeatures> {};
GAME_TYPE_NAME(AreaTrickleGame, "AreaTrickleGame")

#define SIMPLE_TRICKLE_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) X(SimpleTricklingSystem, trickling)
GAME_FEATURE_LIST(SimpleTrickleGameFeatures, SIMPLE_TRICKLE_GAME)
class SimpleTrickleGame : public LibraryEvents<SimpleTrickleGameFeatures> {};
GAME_TYPE_NAME(SimpleTrickleGame, "SimpleTrickleGame")

namespace {

// No match on the board; swapping (3,4) with (3,3) makes one in row 4.
const std::vector<std::string> kRows{"g1|g2|g3|g4|g5|g1|g2",  //
                                     "g3|g4|g5|g1|g2|g3|g4",  //
                                     "g5|g1|g2|g3|g4|g5|g1",  //
                                     "g2|g3|g1|g2|g1|g2|g3",  //
                                     "g4|g5|g2|g1|g5|g4|g5",  //
                                     "g1|g2|g3|g4|g5|g1|g2",  //
                                     "g3|g4|g5|g1|g2|g3|g4",  //
                                     "g5|g1|g2|g3|g4|g5|g1"};

// The best of five runs (the shared machine's noise only ever adds).
double MicrosecondsPerRestFrame(LibraryBoard& board, int frames) {
  board.Frames(64);  // warm
  double best = 0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    board.Frames(frames);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    if (run == 0 || spent.count() / frames < best) best = spent.count() / frames;
  }
  return best;
}

void BM_RestFrame(benchmark::State& state) {
  double bare = 0;
  {
    LibraryBoard board;
    board.Prepare();
    board.Start<BareLibraryGame>(FeatureLevel{kRows});
    bare = MicrosecondsPerRestFrame(board, 4000);
    board.Release();
  }
  LibraryBoard board;
  board.Prepare();
  board.Start<EveryFeatureGame>(FeatureLevel{kRows});
  board.Frames(16);
  const long long allocationsBefore = engine::AllocationCount();
  std::int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    board.Frame();
    ++frames;
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["bare_us"] = bare;
  state.counters["us"] = frames ? spent.count() / static_cast<double>(frames) : 0.0;
  state.counters["ratio_to_bare"] = bare > 0 && frames ? spent.count() / static_cast<double>(frames) / bare : 0.0;
  board.Release();
}
BENCHMARK(BM_RestFrame)->Iterations(20000);

void BM_SwapAndMatchCycle(benchmark::State& state) {
  LibraryBoard board;
  std::int64_t frames = 0, moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    board.Start<EveryFeatureGame>(FeatureLevel{kRows});
    state.ResumeTiming();
    board.Drag({3.f, 4.f}, {3.f, 3.6f});
    for (int i = 0; i < 200 && !board.Settled(); ++i, ++frames) board.Frame();
    moves += board.round->movesMade;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
  board.Release();
}
BENCHMARK(BM_SwapAndMatchCycle)->Unit(benchmark::kMicrosecond)->Iterations(50);

// A full 9x9 board without ready matches (colour (x + 2y) mod 5 + 1).
std::vector<std::string> NineByNine() {
  std::vector<std::string> rows;
  for (int y = 8; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < 9; ++x) row += (x ? "|g" : "g") + std::to_string((x + 2 * y) % 5 + 1);
    rows.push_back(row);
  }
  return rows;
}

template <class Game, class Gravity>
void BM_TrickleAtRest(benchmark::State& state) {
  LibraryBoard board;
  board.Prepare();
  board.Start<Game>(FeatureLevel{NineByNine()});
  board.Frames(4);
  auto gravity = Injector::Get<Gravity>();
  gravity->OnTrickle(false, false, false);  // warm
  std::int64_t trickles = 0;
  const long long allocationsBefore = engine::AllocationCount();
  for (auto _ : state) {
    gravity->OnTrickle(false, false, false);
    ++trickles;
  }
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_trickle"] =
      trickles ? static_cast<double>(allocations) / static_cast<double>(trickles) : 0.0;
  board.Release();
}
BENCHMARK_TEMPLATE(BM_TrickleAtRest, AreaTrickleGame, TricklingSystem)
    ->Name("BM_TrickleAtRest/TricklingSystem")
    ->Iterations(20000);
BENCHMARK_TEMPLATE(BM_TrickleAtRest, SimpleTrickleGame, SimpleTricklingSystem)
    ->Name("BM_TrickleAtRest/SimpleTricklingSystem")
    ->Iterations(20000);

template <class Game, class Gravity>
void BM_TrickleRefill(benchmark::State& state) {
  LibraryBoard board;
  std::int64_t trickles = 0;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    board.Start<Game>(FeatureLevel{NineByNine()});
    // Clear 20 gems: columns 2 to 6 of rows 3 to 6.
    for (int x = 2; x <= 6; ++x)
      for (int y = 3; y <= 6; ++y) board.pool->DestroyEntity(board.Item(x, y));
    board.grid->Update();
    auto gravity = Injector::Get<Gravity>();
    const long long before = engine::AllocationCount();
    state.ResumeTiming();
    gravity->OnTrickle(false, false, false);
    state.PauseTiming();
    allocations += engine::AllocationCount() - before;
    ++trickles;
    state.ResumeTiming();
  }
  state.counters["allocs_per_trickle"] =
      trickles ? static_cast<double>(allocations) / static_cast<double>(trickles) : 0.0;
  board.Release();
}
BENCHMARK_TEMPLATE(BM_TrickleRefill, AreaTrickleGame, TricklingSystem)
    ->Name("BM_TrickleRefill/TricklingSystem")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);
BENCHMARK_TEMPLATE(BM_TrickleRefill, SimpleTrickleGame, SimpleTricklingSystem)
    ->Name("BM_TrickleRefill/SimpleTricklingSystem")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

// The rest board's colours with plain gems, a blocker in every other column of rows 1, 3
// and 5, and a cover on every gem of the other rows' even columns.
FeatureLevel ObstacleLevel() {
  FeatureLevel level;
  const char* blockers[] = {"s3", "G2", "e2", "T2", "d2", "S2", ">2"};
  const char* covers[] = {"b2", "c2", "i", "m1", "B1", "p", "g2"};
  for (std::size_t y = 0; y < kRows.size(); ++y) {
    std::string items, cover;
    std::size_t x = 0, start = 0;
    for (std::size_t at = 0; at <= kRows[y].size(); ++at) {
      if (at < kRows[y].size() && kRows[y][at] != '|') continue;
      std::string cell = "o" + kRows[y].substr(start + 1, at - start - 1);
      std::string c;
      if (y % 2 == 1 && x % 2 == 1) cell = blockers[(x + y) % 7];
      if (y % 2 == 0 && x % 2 == 0) c = covers[(x + y) % 7];
      items += (x ? "|" : "") + cell;
      cover += (x ? "|" : "") + c;
      start = at + 1;
      ++x;
    }
    level.items.push_back(items);
    level.covers.push_back(cover);
  }
  return level;
}

void BM_ObstacleRestFrame(benchmark::State& state) {
  const FeatureLevel level = ObstacleLevel();
  double bare = 0;
  {
    LibraryBoard board;
    board.Prepare();
    board.Start<BareLibraryGame>(FeatureLevel{level.items});
    bare = MicrosecondsPerRestFrame(board, 4000);
    board.Release();
  }
  LibraryBoard board;
  board.Prepare();
  board.Start<EveryObstacleGame>(level);
  board.Frames(64);
  const long long allocationsBefore = engine::AllocationCount();
  std::int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    board.Frame();
    ++frames;
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["bare_us"] = bare;
  state.counters["us"] = frames ? spent.count() / static_cast<double>(frames) : 0.0;
  state.counters["ratio_to_bare"] = bare > 0 && frames ? spent.count() / static_cast<double>(frames) / bare : 0.0;
  board.Release();
}
BENCHMARK(BM_ObstacleRestFrame)->Iterations(20000);

void BM_ExplodingChain(benchmark::State& state) {
  LibraryBoard board;
  std::int64_t frames = 0, hits = 0, left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    board.Start<EveryObstacleGame>(FeatureLevel{{"o1|o2|o3|o4|o5|o1|o2|o3|o4|o5", "e2|e2|e2|e2|e2|e2|e2|e2|e2|e2"}});
    board.probe->Clear();
    state.ResumeTiming();
    Injector::Get<HitEntity>()->HitPosition(board.Item(0, 0));
    for (int i = 0; i < 640 && !board.Settled(); ++i, ++frames) board.Frame();
    state.PauseTiming();
    hits += static_cast<std::int64_t>(board.probe->Count("Hit ExplodingBlocker"));
    for (int x = 0; x < 10; ++x) left += board.Item(x, 0) && board.Item(x, 0)->type == "ExplodingBlocker" ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  state.counters["left"] = benchmark::Counter(static_cast<double>(left), benchmark::Counter::kAvgIterations);
  board.Release();
}
BENCHMARK(BM_ExplodingChain)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
