// Loading this game's boards with every item cell waiting for a colour (7x8 in
// portrait, 10x9 in landscape): cell strings to entities, hidden spawners, spawner
// assignment and colour assignment with ready matches avoided, on the headless view
// factory. And match finding from every cell of a full board. The figures are per board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/matching/find_matches.h"

namespace {

using engine::RunToEnd;

// The round's level shape with item rows of waiting gems and the round's spawning set.
std::shared_ptr<Level> WaitingBoard(int width, int height) {
  auto level = std::make_shared<Level>();
  level->id = "Default";
  level->active = true;
  level->width = width;
  level->height = height;
  std::string row;
  for (int x = 0; x < width; ++x) row += x ? "|o" : "o";
  level->items = std::vector<std::string>(static_cast<std::size_t>(height), row);
  auto set = std::make_shared<SpawningSet>();
  for (int colour = 1; colour <= 5; ++colour)
    set->entries.push_back(SpawningSet::Entry{"o", std::to_string(colour), 0, "", 10, 0, -1});
  level->spawningSets = {set};
  return level;
}

std::shared_ptr<InitLevel> Board() {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  Injector::ResetForTests();
  BindBoardFeatures();
  Injector::Bind<ViewFactory, HeadlessViewFactory>();
  return Injector::Get<InitLevel>();
}

void BM_LoadAndAssignColours(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto init = Board();
  engine::Random::Shared().InitState(5);
  for (auto _ : state) {
    auto level = WaitingBoard(width, height);
    RunToEnd(init->Initialize(level));
    benchmark::DoNotOptimize(level);
  }
  Injector::ResetForTests();
}
BENCHMARK(BM_LoadAndAssignColours)->Args({7, 8})->Args({10, 9})->Unit(benchmark::kMicrosecond);

void BM_FindMatchesFullBoard(benchmark::State& state) {
  auto init = Board();
  engine::Random::Shared().InitState(9);
  RunToEnd(init->Initialize(WaitingBoard(10, 9)));
  auto finder = Injector::Get<FindMatches>();
  const auto& items = Injector::Get<Grid>()->items();
  for (auto _ : state) {
    int found = 0;
    for (std::int32_t x = 0; x < 10; ++x)
      for (std::int32_t y = 0; y < 9; ++y) found += finder->FindMatchAtPosition({x, y}, items, true, true) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  Injector::ResetForTests();
}
BENCHMARK(BM_FindMatchesFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
