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
// - BM_BombToSettle/radius5, /chain3: a radius-5 bomb on a full board, and a chain of three
//   bombs, from the trigger to the settled board (`frames`, `bombs`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/library_board.h"
#include "puzzle_engine/systems/trigger_type.h"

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

// Bombs (EveryFeatureGame wires them): one radius-5 bomb in the middle of a full 9x9 board,
// and a chain of three radius-1 bombs side by side, from the trigger to the settled board
// (the board is rebuilt outside the timing); `frames` to settle, `bombs` that went off.
template <int Bombs>
void BM_BombToSettle(benchmark::State& state) {
  LibraryBoard board;
  std::int64_t frames = 0, bombs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    auto rows = NineByNine();
    if (Bombs == 1) {
      rows[4] = "g1|g3|g5|g2|b5|g1|g3|g5|g2";
    } else {
      rows[4] = "g1|g3|g5|b1|b1|b1|g3|g5|g2";
    }
    board.Start<EveryFeatureGame>(FeatureLevel{rows});
    board.probe->Clear();
    const auto first = board.Item(Bombs == 1 ? 4 : 3, 4);
    state.ResumeTiming();
    first->triggered = true;
    board.events->Trigger(first, TriggerType::Tap, nullptr);
    // Settled for two frames running: the refill has started and ended.
    for (int i = 0, calm = 0; i < 640 && calm < 2; ++i, ++frames) {
      board.Frame();
      calm = board.Settled() ? calm + 1 : 0;
    }
    state.PauseTiming();
    bombs += static_cast<std::int64_t>(board.probe->Count("Trigger Bomb"));
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["bombs"] = benchmark::Counter(static_cast<double>(bombs), benchmark::Counter::kAvgIterations);
  board.Release();
}
BENCHMARK_TEMPLATE(BM_BombToSettle, 1)->Name("BM_BombToSettle/radius5")->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK_TEMPLATE(BM_BombToSettle, 3)->Name("BM_BombToSettle/chain3")->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
