// The board pipeline on the game's portrait board: a full 7x9 grid (7x8 visible cells and
// the spawner row) whose 56 gems fall again and again from the spawner row, with the
// per-frame rebuild of same-coloured gem groups that the round does after each frame.
// Beside it, the same falls and group rebuild on a straightforward vector-of-vectors
// board. Reports the frame time and the heap allocations per steady frame; and 3,600
// frames (a 60-second round) of that board driven headless by the board clock.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/views/view_factory.h"

namespace {

constexpr int kWidth = 7;
constexpr int kVisible = 8;
constexpr float kFrame = 1.f / 60.f;

float FallDuration(int y, int x) { return static_cast<float>(kVisible - y) * 0.12f + 0.05f * static_cast<float>(x); }

// Every gem that has landed falls again from the spawner row to its cell.
class Rain : public TopTricklingSystem {
 public:
  Pool* pool = nullptr;
  void OnTrickle(bool, bool, bool) override {
    for (const auto& e : pool->entities) {
      if (e->layer != Layer::Item || e->move.active) continue;
      const IntVector2 cell = e->move.target;
      e->Move(IntVector2(cell.x, kVisible), cell, FallDuration(cell.y, cell.x));
    }
  }
  GAME_INJECT(TopTricklingSystem, pool)
};

// Same-coloured gem groups over the item layer, rebuilt every frame into reused buffers.
class GroupRebuild : public GemGroupSeeker {
 public:
  Grid* grid = nullptr;
  std::array<bool, kWidth * (kVisible + 1)> visited{};
  std::array<int, kWidth * (kVisible + 1)> stack{};
  std::array<int, kWidth * (kVisible + 1)> members{};  // cells of all groups, group by group
  std::array<int, kWidth * (kVisible + 1) + 1> starts{};
  int groupCount = 0;
  void OnPostGameUpdate() override {
    const EntityMatrix& items = grid->items();
    const int w = items.size.x, h = items.size.y - 1;  // the spawner row holds no gems
    visited.fill(false);
    groupCount = 0;
    int filled = 0;
    for (int start = 0; start < w * h; ++start) {
      if (visited[static_cast<std::size_t>(start)]) continue;
      const auto& first = items(start / h, start % h);
      if (!first || first->color == EntityColor::None) continue;
      starts[static_cast<std::size_t>(groupCount++)] = filled;
      int top = 0;
      stack[static_cast<std::size_t>(top++)] = start;
      visited[static_cast<std::size_t>(start)] = true;
      while (top > 0) {
        const int cell = stack[static_cast<std::size_t>(--top)];
        members[static_cast<std::size_t>(filled++)] = cell;
        const int x = cell / h, y = cell % h;
        const std::pair<int, int> around[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto [nx, ny] : around) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const int next = nx * h + ny;
          if (visited[static_cast<std::size_t>(next)]) continue;
          const auto& e = items(nx, ny);
          if (!e || e->color != first->color) continue;
          visited[static_cast<std::size_t>(next)] = true;
          stack[static_cast<std::size_t>(top++)] = next;
        }
      }
    }
    starts[static_cast<std::size_t>(groupCount)] = filled;
  }
  GAME_INJECT(GemGroupSeeker, grid)
};

}  // namespace

GAME_TYPE_NAME(Rain, "Rain")
GAME_TYPE_NAME(GroupRebuild, "GroupRebuild")

namespace {

using engine::RunToEnd;

// Loads the empty 7x8 level (the spawner row), fills every visible cell with a falling
// gem and starts the round. Answers the core.
std::shared_ptr<Core> MakeFallingBoard() {
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  engine::Random::Shared().InitState(3);
  Engine::time = 1.f;
  Engine::deltaTime = 0;
  Engine::frame = 0;
  BindBoardFeatures();
  Injector::Bind<ViewFactory, HeadlessViewFactory>();
  Injector::Bind<TopTricklingSystem, Rain>();
  Injector::Bind<GemGroupSeeker, GroupRebuild>();
  auto core = Injector::Get<Core>();
  auto level = std::make_shared<Level>();
  level->width = kWidth;
  level->height = kVisible;
  RunToEnd(core->InitLevel(level, -1));
  auto pool = Injector::Get<Pool>();
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kVisible; ++y) {
      auto e = pool->CreateEntity();
      e->layer = Layer::Item;
      e->type = "Gem";
      e->matchable = true;
      e->color = static_cast<EntityColor>(1 + engine::Random::Shared().Range(0, 5));
      e->move.target = IntVector2(x, y);
      e->position = engine::Vector2(static_cast<float>(x), static_cast<float>(kVisible));
    }
  Injector::Get<Grid>()->Update();
  core->StartLevel();
  return core;
}

// The straightforward board: a vector of columns, each a vector of cells.
struct NaiveCell {
  int color = 0;
  float y = 0;
  float from = 0;
  float time = 0;
  float duration = 0;
  bool moving = false;
};

class NaiveBoard {
 public:
  NaiveBoard() : cells(kWidth, std::vector<NaiveCell>(kVisible + 1)) {
    engine::Random::Shared().InitState(3);
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kVisible; ++y) cells[x][y].color = 1 + engine::Random::Shared().Range(0, 5);
  }
  void Frame() {
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kVisible; ++y) {
        NaiveCell& c = cells[x][y];
        if (!c.moving) {
          c.moving = true;
          c.from = kVisible;
          c.y = kVisible;
          c.time = 0;
          c.duration = FallDuration(y, x);
        }
        c.time += kFrame;
        if (c.time < c.duration) {
          c.y = c.from + (static_cast<float>(y) - c.from) * (c.time / c.duration);
        } else {
          c.y = static_cast<float>(y);
          c.moving = false;
        }
      }
    std::vector<std::vector<bool>> visited(kWidth, std::vector<bool>(kVisible, false));
    groups.clear();
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kVisible; ++y) {
        if (visited[x][y] || cells[x][y].color == 0) continue;
        std::vector<std::pair<int, int>> group;
        std::vector<std::pair<int, int>> open{{x, y}};
        visited[x][y] = true;
        while (!open.empty()) {
          auto [cx, cy] = open.back();
          open.pop_back();
          group.emplace_back(cx, cy);
          const std::pair<int, int> around[4] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
          for (auto [nx, ny] : around) {
            if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kVisible || visited[nx][ny]) continue;
            if (cells[nx][ny].color != cells[x][y].color) continue;
            visited[nx][ny] = true;
            open.emplace_back(nx, ny);
          }
        }
        groups.push_back(std::move(group));
      }
  }
  std::vector<std::vector<NaiveCell>> cells;
  std::vector<std::vector<std::pair<int, int>>> groups;
};

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed, long long allocations) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void BM_BoardPipeline(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  auto core = MakeFallingBoard();
  auto rebuild = std::static_pointer_cast<GroupRebuild>(Injector::Get<GemGroupSeeker>());
  for (int i = 0; i < 120; ++i) {  // warm the reused buffers
    Engine::deltaTime = kFrame;
    Engine::time += kFrame;
    core->Update();
  }
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Engine::deltaTime = kFrame;
    Engine::time += kFrame;
    core->Update();
    benchmark::DoNotOptimize(rebuild->groupCount);
  }
  Report(state, std::chrono::steady_clock::now() - started, engine::AllocationCount() - allocationsBefore);
  state.counters["groups"] = rebuild->groupCount;
  state.counters["moving"] = Injector::Get<MoveSystem>()->movingEntities->Count();
  core.reset();
  Injector::ResetForTests();
}
BENCHMARK(BM_BoardPipeline)->Repetitions(5);

void BM_NaiveBoard(benchmark::State& state) {
  NaiveBoard board;
  for (int i = 0; i < 120; ++i) board.Frame();
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    board.Frame();
    benchmark::DoNotOptimize(board.groups.size());
  }
  Report(state, std::chrono::steady_clock::now() - started, engine::AllocationCount() - allocationsBefore);
  state.counters["groups"] = static_cast<double>(board.groups.size());
}
BENCHMARK(BM_NaiveBoard)->Repetitions(5);

// A whole round: 3,600 frames of the world, the board clock driving the pipeline.
void BM_HeadlessRound(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::TempDataRoot dataRoot;  // the clock saves its recording here
  for (auto _ : state) {
    engine::Runtime world;
    Engine::RegisterBlueprint();
    auto core = MakeFallingBoard();
    engine::GameObject::Create("Create Engine")->AddComponent<CreateEngine>();
    for (int frame = 0; frame < 3600; ++frame) world.RunFrame(1.0 / 60.0);
    state.counters["board_frames"] = Engine::frame;
    state.counters["board_seconds"] = Engine::time;
    core.reset();
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
  }
}
BENCHMARK(BM_HeadlessRound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
