// Board play on the game's portrait board (7x8 gems and the spawner row): one tap with its
// flood fill, the takers chain and the removal (the hit of every gem and the clean-up of
// the removed entities) on a full board; and one board frame with the refill running and
// the per-frame group-list update of the round, beside the bare pipeline (no round
// features bound) on the same board. Reports time and heap allocations per tap or frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/systems/remove_entity_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/effects/bind_board_play_features.h"
#include "round/effects/playable_board_scene.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The round's board headless: every board-play feature bound (or none), a full level.
std::shared_ptr<Core> MakeRoundBoard(bool withBoardPlay, int width = 7, int height = 8) {
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  engine::Random::Shared().InitState(5);
  Engine::time = 1.f;
  Engine::deltaTime = kFrame;
  BindBoardFeatures();
  Injector::Bind<ViewFactory, HeadlessViewFactory>();
  BindCountdownFeatures();
  if (withBoardPlay) BindBoardPlayFeatures();
  auto config = Injector::Get<LevelConfigModel>();
  config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>(BalanceScreen::Portrait);
  config->RoundTime = 60;
  auto score = Injector::Get<ScoreSystem>();
  score->GenerateBalanceData(*config->BalanceData);
  score->Configure(true, GameMode::Normal);
  auto core = Injector::Get<Core>();
  engine::RunToEnd(core->InitLevel(PlayableBoardLevel(width, height), -1));
  if (withBoardPlay) Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
  core->StartLevel();
  if (auto* flow = dynamic_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get())) flow->SetPauseMode(false);
  return core;
}

void Step(Core& core) {
  Engine::deltaTime = kFrame;
  Engine::time += kFrame;
  core.Update();
}

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed, long long allocations,
            const char* unit) {
  const double n = static_cast<double>(state.iterations());
  state.counters[std::string(unit) + "_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters[std::string("allocs_per_") + unit] = static_cast<double>(allocations) / n;
}

// One tap on a valid group of a full, resting board; between taps (untimed) the removed
// gems are put back in their cells, so every tap meets the same board.
void BM_TapFloodFillAndRemoval(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  auto core = MakeRoundBoard(true);
  for (int i = 0; i < 120; ++i) Step(*core);
  auto grid = Injector::Get<Grid>();
  auto pool = Injector::Get<Pool>();
  auto gems = Injector::Get<GemSystem>();
  auto removal = Injector::Get<RemoveEntitySystem>();
  auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
  gems->UpdateGemGroupList(nullptr, nullptr);
  const auto group = gems->GemGroups.entries().front().second;
  const auto tapped = group->Items.front();
  std::vector<std::shared_ptr<Entity>> taken = group->Items;
  long long allocations = 0;
  std::chrono::steady_clock::duration elapsed{};
  for (auto _ : state) {
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    tapper.Tap(tapped);
    removal->RemoveDestroyedEntities();
    elapsed += std::chrono::steady_clock::now() - started;
    allocations += engine::AllocationCount() - before;
    state.PauseTiming();
    for (const auto& e : taken) {  // the same gems back in their cells
      e->timeToRemove = 0;
      e->hitpoints = 1;
      pool->Add(e);
    }
    grid->Update();
    state.ResumeTiming();
  }
  Report(state, elapsed, allocations, "tap");
  state.counters["group_size"] = static_cast<double>(taken.size());
  core.reset();
  Injector::ResetForTests();
}
BENCHMARK(BM_TapFloodFillAndRemoval)->Repetitions(5);

// One frame of a round that is refilling: every 20 frames a group is tapped, so gems are
// always falling and spawning; the group list is brought up to date after each frame.
void BoardFrame(benchmark::State& state, bool withBoardPlay) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  auto core = MakeRoundBoard(withBoardPlay);
  for (int i = 0; i < 120; ++i) Step(*core);
  auto gems = withBoardPlay ? Injector::Get<GemSystem>() : nullptr;
  TapperGemGroupHandlerFeature* tapper =
      withBoardPlay ? &static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>()) : nullptr;
  int frame = 0;
  long long allocations = 0;
  std::chrono::steady_clock::duration elapsed{};
  for (auto _ : state) {
    if (tapper && ++frame % 20 == 0 && !gems->GemGroups.Empty())
      tapper->Tap(gems->GemGroups.entries().front().second->Items.front());
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    Step(*core);
    elapsed += std::chrono::steady_clock::now() - started;
    allocations += engine::AllocationCount() - before;
  }
  Report(state, elapsed, allocations, "frame");
  if (gems) state.counters["groups"] = static_cast<double>(gems->GemGroups.Count());
  core.reset();
  Injector::ResetForTests();
}

void BM_BoardFrameRefillingWithGroupList(benchmark::State& state) { BoardFrame(state, true); }
BENCHMARK(BM_BoardFrameRefillingWithGroupList)->Repetitions(5);

void BM_BarePipelineFrame(benchmark::State& state) { BoardFrame(state, false); }
BENCHMARK(BM_BarePipelineFrame)->Repetitions(5);

// The straightforward board of the same game: columns of colours, a tap removes the
// tapped group and the columns close up with new colours falling in from the top, and the
// groups are found again every frame with fresh containers.
class NaiveTapBoard {
 public:
  NaiveTapBoard(int width, int height) : w(width), h(height), colors(width, std::vector<int>(height)),
                                         fall(width, std::vector<float>(height, 0.f)) {
    engine::Random::Shared().InitState(5);
    for (auto& column : colors)
      for (int& c : column) c = 1 + engine::Random::Shared().Range(0, 5);
  }
  void Tap() {
    for (const auto& group : groups) {
      if (group.size() < 2) continue;
      for (auto [x, y] : group) colors[x][y] = 0;
      for (int x = 0; x < w; ++x) {
        int to = 0;
        for (int y = 0; y < h; ++y)
          if (colors[x][y]) {
            if (to != y) colors[x][to] = colors[x][y], fall[x][to] = static_cast<float>(y - to);
            ++to;
          }
        for (int y = to; y < h; ++y) colors[x][y] = 1 + engine::Random::Shared().Range(0, 5), fall[x][y] = static_cast<float>(h - to);
      }
      return;
    }
  }
  void Frame() {
    for (auto& column : fall)
      for (float& f : column) f = std::max(0.f, f - 12.f * kFrame);
    std::vector<std::vector<bool>> visited(w, std::vector<bool>(h, false));
    groups.clear();
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        if (visited[x][y]) continue;
        std::vector<std::pair<int, int>> group, open{{x, y}};
        visited[x][y] = true;
        while (!open.empty()) {
          auto [cx, cy] = open.back();
          open.pop_back();
          group.emplace_back(cx, cy);
          const std::pair<int, int> around[4] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
          for (auto [nx, ny] : around) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || visited[nx][ny] || colors[nx][ny] != colors[x][y]) continue;
            visited[nx][ny] = true;
            open.emplace_back(nx, ny);
          }
        }
        groups.push_back(std::move(group));
      }
  }
  int w, h;
  std::vector<std::vector<int>> colors;
  std::vector<std::vector<float>> fall;
  std::vector<std::vector<std::pair<int, int>>> groups;
};

// The round's board (every board-play feature bound) at 7x7 and 16x16, a tap every sixth
// frame and the group list brought up to date after each frame, beside the naive board
// doing the same in this run. Reports time per frame, the ratio to the naive board and
// the heap allocations per frame without a tap. Goal: at most 1.5x, no allocation.
void BM_BoardSizes(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  constexpr int kFrames = 600;
  for (auto _ : state) {
    for (int size : {7, 16}) {
      auto core = MakeRoundBoard(true, size, size);
      auto gems = Injector::Get<GemSystem>();
      auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
      for (int i = 0; i < 120; ++i) Step(*core);
      long long quietAllocations = 0;
      int quietFrames = 0;
      const auto started = std::chrono::steady_clock::now();
      for (int frame = 1; frame <= kFrames; ++frame) {
        const bool tap = frame % 6 == 0;
        if (tap && !gems->GemGroups.Empty()) tapper.Tap(gems->GemGroups.entries().front().second->Items.front());
        const long long before = engine::AllocationCount();
        Step(*core);
        if (!tap) quietAllocations += engine::AllocationCount() - before, ++quietFrames;
      }
      const double ours = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() / kFrames;
      core.reset();
      Injector::ResetForTests();
      NaiveTapBoard naive(size, size);
      for (int i = 0; i < 120; ++i) naive.Frame();
      const auto naiveStarted = std::chrono::steady_clock::now();
      for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame % 6 == 0) naive.Tap();
        naive.Frame();
      }
      const double reference =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - naiveStarted).count() / kFrames;
      const std::string n = std::to_string(size) + "x" + std::to_string(size);
      state.counters["frame_us_" + n] = ours;
      state.counters["naive_us_" + n] = reference;
      state.counters["ratio_" + n] = ours / reference;
      state.counters["allocs_per_quiet_frame_" + n] = static_cast<double>(quietAllocations) / quietFrames;
    }
  }
}
BENCHMARK(BM_BoardSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
