// One rendered frame of the presented board (puzzle_engine/board_scene) in the software
// rasterizer at 720 x 1280: the board's frame, cell backgrounds and gem views loaded
// through the asset loader and view factory, every gem falling from above the board (the
// fall restarts whenever it has landed), with the board clock, the pipeline and the tweens
// running. Arguments: columns, visible rows (7 x 8, the game's portrait board, and 10 x 9).
// Reports the time of a whole frame (logic, draw list, rasterizing), its allocations, and
// apart from them those of restarting every fall.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/find_objects.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_BoardRenderFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::TempDataRoot dataRoot;
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
  {
    engine::Runtime world;
    Engine::RegisterBlueprint();
    RegisterPresentedBoardScene(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    engine::SceneManager::LoadScene(kPresentedBoardScene);
    engine::Ref<PresentedBoard> board;
    for (int i = 0; i < 60 && !(board && board->ready()); ++i) {
      world.RunFrame(kFrame);
      board = engine::FindObjectOfType<PresentedBoard>();
    }
    if (!board || !board->ready()) {
      state.SkipWithError("the board did not load");
      return;
    }
    engine::Renderer renderer;
    const int fallFrames = static_cast<int>(0.12 * (state.range(1) + 1) / kFrame) + 30;
    int frame = 0;
    long long restartAllocations = 0;
    int restarts = 0;
    auto step = [&] {
      if (++frame % fallFrames == 0) {
        // The benchmark's own restart of every fall (a tween per gem) is counted apart
        // from the frame's allocations.
        const long long before = engine::AllocationCount();
        board->DropGems();
        restartAllocations += engine::AllocationCount() - before;
        ++restarts;
      }
      world.RunFrame(kFrame);
      renderer.Render();
      benchmark::DoNotOptimize(renderer.frame().pixels().data());
    };
    // A whole fall first: the first frames of a fall grow buffers that later falls reuse.
    for (int i = 0; i < fallFrames; ++i) step();
    const long long restartAllocationsBefore = restartAllocations;
    const long long allocationsBefore = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    // Read before the counters are set: inserting them allocates.
    const long long allocations =
        engine::AllocationCount() - allocationsBefore - (restartAllocations - restartAllocationsBefore);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs_per_restart"] = static_cast<double>(restartAllocations) / restarts;  // the warm-up has one
    state.counters["drawn"] = static_cast<double>(renderer.drawnCount());
    engine::SceneManager::LoadScene("Empty");
    world.RunFrame(kFrame);
  }
  Injector::ResetForTests();
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
}
BENCHMARK(BM_BoardRenderFrame)->Args({7, 8})->Args({10, 9})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
