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
// - BM_RestFrameWithGoals: BM_RestFrame's board with two hidden shapes under background
//   fields and two gem growers among the gems, beside the same bare board.
// - BM_TrickleAtRest/FluidTrickling, BM_TrickleRefill/FluidTrickling: the same on a full
//   9x9 board of nine paths (spawners above, receivers below), the paths traced once at
//   the level's start. BM_RestFrame's board has portals wired too.
// - BM_SwapGameFrame/rest: a steady frame of the library swap game (every feature its list
//   wires so far, hints' per-frame check included) on a 9x9 level at rest, beside the same
//   level on the bare board (pipeline, gems and spawners; `bare_us`, `ratio_to_bare`); the
//   goal is under 10 us of CPU and no heap allocation (`allocs_per_frame`).
// - BM_SwapGameFrame/refill: the frames from clearing 20 gems until the board has refilled
//   and settled, per frame (`us_per_frame`, `frames`, `allocs_per_frame`).
// - BM_BombToSettle/radius5, /chain3: a radius-5 bomb on a full board, and a chain of three
//   bombs, from the trigger to the settled board (`frames`, `bombs`).
// - BM_ObstacleRestFrame: the steady frame again with every obstacle and the drop items
//   wired (EveryObstacleGame) on a 7x8 level full of covers and blockers, beside the bare
//   board (`ratio_to_bare`, `allocs_per_frame`).
// - BM_ExplodingChain: ten exploding blockers in a row, from the hit on the first until the
//   board is settled and all ten are gone (`frames`, `hits`).
// - BM_RainbowPairToSettle/9x9: two rainbows swapped together on a full board, from their
//   triggers to the settled board (`frames`, `targets`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"
#include "puzzle_engine/features/gravity/fluid_trickling.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/library_board.h"
#include "puzzle_engine/systems/hit_entity.h"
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

#define FLUID_TRICKLE_GAME(X)                                                                   \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(FluidSpawnerReceiver, receiver) \
  X(TestPieces, pieces) X(FluidTrickling, trickling)
GAME_FEATURE_LIST(FluidTrickleGameFeatures, FLUID_TRICKLE_GAME)
class FluidTrickleGame : public LibraryEvents<FluidTrickleGameFeatures> {};
GAME_TYPE_NAME(FluidTrickleGame, "FluidTrickleGame")
#define BENCH_SWAP_GAME(X) X(FeatureProbe, probe) SWAP_GAME_FEATURES(X)
GAME_FEATURE_LIST(BenchSwapGameFeatures, BENCH_SWAP_GAME)
class BenchSwapGame : public LibraryEvents<BenchSwapGameFeatures> {};
GAME_TYPE_NAME(BenchSwapGame, "BenchSwapGame")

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

// The 9x9 board of the game: as it is, or with a spawner row above and a receiver row
// below for the fluid trickling (nine straight paths through the gems).
template <class Game>
FeatureLevel NineByNineFor() {
  FeatureLevel level{NineByNine()};
  if constexpr (std::is_same_v<Game, FluidTrickleGame>) {
    const std::string none = "||||||||", spawners = "s|s|s|s|s|s|s|s|s", receivers = "r|r|r|r|r|r|r|r|r";
    level.items.insert(level.items.begin(), none);
    level.items.push_back(none);
    level.fields.assign(level.items.size(), none);
    level.fields.front() = spawners;
    level.fields.back() = receivers;
  }
  return level;
}
// The lowest cleared row: rows 3 to 6 of the board; on the fluid board the four rows under
// the spawners (rows 6 to 9 of its cells), since a path refills only from its spawner.
template <class Game>
constexpr int kClearedRow0 = std::is_same_v<Game, FluidTrickleGame> ? 6 : 3;

template <class Game, class Gravity>
void BM_TrickleAtRest(benchmark::State& state) {
  LibraryBoard board;
  board.Prepare();
  board.Start<Game>(NineByNineFor<Game>());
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
BENCHMARK_TEMPLATE(BM_TrickleAtRest, FluidTrickleGame, FluidTrickling)
    ->Name("BM_TrickleAtRest/FluidTrickling")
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
    board.Start<Game>(NineByNineFor<Game>());
    // Clear 20 gems: columns 2 to 6 of four rows.
    for (int x = 2; x <= 6; ++x)
      for (int y = kClearedRow0<Game>; y < kClearedRow0<Game> + 4; ++y) board.pool->DestroyEntity(board.Item(x, y));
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
BENCHMARK_TEMPLATE(BM_TrickleRefill, FluidTrickleGame, FluidTrickling)
    ->Name("BM_TrickleRefill/FluidTrickling")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

// The rest frame with the goal features on the board: shapes 1 (a 2 by 2 square) and 2 (a
// bar of three) under floors, two growers in place of gems (blockers make no match).
void BM_RestFrameWithGoals(benchmark::State& state) {
  std::vector<std::string> items = kRows;
  items[2] = "g5|g1|Gg_1:2|g3|g4|g5|g1";
  items[5] = "g1|g2|g3|g4|Gg_3:2|g1|g2";
  std::vector<std::string> fields(kRows.size(), "||||||");
  fields[6] = "H1b1|H1b1|||H2b1|H2b1|H2b1";
  fields[7] = "H1b1|H1b1|b2||||";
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
  board.Start<EveryFeatureGame>(FeatureLevel{items, fields});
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
  state.counters["shapes"] = static_cast<double>(Injector::Get<HiddenShape>()->hiddenShapes.Count());
  board.Release();
}
BENCHMARK(BM_RestFrameWithGoals)->Iterations(20000);

// The 9x9 board of plain gems (the swap game's own pieces), colour (x + 2y) mod 5 + 1.
std::vector<std::string> NineByNineGems() {
  std::vector<std::string> rows = NineByNine();
  for (auto& row : rows)
    for (auto& c : row)
      if (c == 'g') c = 'o';
  return rows;
}

template <class Game>
void StartSwapBoard(LibraryBoard& board) {
  board.Prepare();
  board.keepReshuffle = true;
  board.updateAll = true;  // the hints' per-frame check runs as in the game
  board.Start<Game>(FeatureLevel{NineByNineGems(), {}, {}, 0});
  board.RunUntilSettled();
  board.Frames(4);
}

void BM_SwapGameRest(benchmark::State& state) {
  engine::TempDataRoot dataRoot;
  double bare = 0;
  {
    LibraryBoard board;
    StartSwapBoard<BareLibraryGame>(board);
    bare = MicrosecondsPerRestFrame(board, 4000);
    board.Release();
  }
  LibraryBoard board;
  StartSwapBoard<BenchSwapGame>(board);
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
BENCHMARK(BM_SwapGameRest)->Name("BM_SwapGameFrame/rest")->Iterations(20000);

bool Full(const LibraryBoard& board) {
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (!board.Item(x, y)) return false;
  return true;
}

void BM_SwapGameRefill(benchmark::State& state) {
  engine::TempDataRoot dataRoot;
  LibraryBoard board;
  std::int64_t frames = 0;
  long long allocations = 0;
  double spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    StartSwapBoard<BenchSwapGame>(board);
    auto hit = Injector::Get<HitEntity>();
    for (int x = 2; x <= 6; ++x)
      for (int y = 3; y <= 6; ++y) hit->HitPosition(board.Item(x, y));
    const long long before = engine::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    // Until every cell holds a gem again and nothing moves or waits.
    for (int i = 0; i < 640; ++i) {
      board.Frame();
      ++frames;
      if (board.Settled() && Full(board)) break;
    }
    state.PauseTiming();
    spent += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    allocations += engine::AllocationCount() - before;
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["us_per_frame"] = frames ? spent / static_cast<double>(frames) : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  board.Release();
}
BENCHMARK(BM_SwapGameRefill)->Name("BM_SwapGameFrame/refill")->Unit(benchmark::kMicrosecond)->Iterations(20);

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
// Special gems (EveryFeatureGemsGame wires them): two rainbows swapped together on a full 9x9
// board, each hitting every item, from the swap's triggers to the settled board (the board
// is rebuilt outside the timing); `frames` to settle, `targets` the rainbows aimed at.
void BM_RainbowPairToSettle(benchmark::State& state) {
  LibraryBoard board;
  std::int64_t frames = 0, targets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Release();
    board.Prepare();
    auto rows = NineByNine();
    rows[4] = "g1|g3|g5|g2|r|r|g3|g5|g2";
    board.Start<EveryFeatureGemsGame>(FeatureLevel{rows});
    const auto left = board.Item(4, 4), right = board.Item(5, 4);
    left->swap.from = IntVector2(5, 4);
    right->swap.from = IntVector2(4, 4);
    state.ResumeTiming();
    for (const auto& r : {left, right}) {
      r->triggered = true;
      board.events->Trigger(r, TriggerType::Swap, nullptr);
      state.PauseTiming();
      targets += static_cast<std::int64_t>(Injector::Get<Rainbow>()->items.size());
      state.ResumeTiming();
    }
    for (int i = 0, calm = 0; i < 1280 && calm < 2; ++i, ++frames) {
      board.Frame();
      calm = board.Settled() ? calm + 1 : 0;
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["targets"] = benchmark::Counter(static_cast<double>(targets), benchmark::Counter::kAvgIterations);
  board.Release();
}
BENCHMARK(BM_RainbowPairToSettle)->Name("BM_RainbowPairToSettle/9x9")->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
