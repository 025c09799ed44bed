// The feature library's costs on a headless library board (later features add theirs):
// - BM_RestFrame: a steady frame at rest of a 7x8 board with every input rule wired,
//   beside the same board with only gems and spawners (`ratio_to_bare`); the goal is no
//   heap allocation at rest (`allocs_per_frame`).
// - BM_SwapAndMatchCycle: one drag that makes a match, from the touch to the settled board
//   (the board is rebuilt outside the timing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/library_board.h"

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

}  // namespace

BENCHMARK_MAIN();
