// The level editor's painting cost on a headless board: one stroke of 16 cells down the
// column just right of a 15 x 16 board, painted as the brush panel does (paint, then
// grid and view update after each cell): the first cell grows the board to the 16 x 16
// maximum and rebuilds the board view. Goal: under 5 ms of CPU per stroke
// (`allocs_per_stroke` reports the heap allocations).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/testing/editor_game.h"
#include "puzzle_engine/features/testing/library_board.h"
#include "puzzle_engine/level_loading/init_level.h"

namespace {

FeatureLevel Board15x16() {
  FeatureLevel level;
  std::string spawners = "s", floors = "f", gems = "o1", none;
  for (int x = 1; x < 15; ++x) {
    spawners += "|s";
    floors += "|f";
    gems += "|o" + std::to_string(x % 5 + 1);
    none += "|";
  }
  level.items.push_back(none);
  level.fields.push_back(spawners);
  for (int y = 1; y < 16; ++y) {
    level.items.push_back(gems);
    level.fields.push_back(floors);
  }
  return level;
}

void BM_StrokeWithGrowth(benchmark::State& state) {
  LibraryBoard board;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    board.Start<EditorGame>(Board15x16());
    board.round->playing = false;
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    SimpleBrush brush(Layer::Item, "Gem", "o", "3", nullptr, {});
    std::vector<IntVector2> painted;
    painted.reserve(16);
    const long long before = engine::AllocationCount();
    state.ResumeTiming();
    for (int y = 0; y < 16; ++y) {
      const IntVector2 cell(15, y);
      if (!brush.Paint(cell)) continue;
      painted.push_back(cell);
      brush.UpdateGridAndView(painted, false);
    }
    state.PauseTiming();
    allocations += engine::AllocationCount() - before;
    if (board.grid->size != IntVector2(16, 16)) state.SkipWithError("the board did not grow to 16 x 16");
    state.ResumeTiming();
  }
  state.counters["allocs_per_stroke"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  board.Release();
}
BENCHMARK(BM_StrokeWithGrowth)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
