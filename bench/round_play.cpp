// A whole Normal round headless, as the game runs it: the "Ingame" scene loaded through
// the round loader, the intro, 60 seconds of play driven by a recording of taps, the
// settle, the outro with its last hurray and the hand-over of the statistics. The
// recording is made once (untimed) by a player who taps the first valid group every
// 0.4 s; each timed round replays it frame by frame on the same seeded board.
//
// Reports the board seconds played per second of CPU time, the frames of a round, and
// the heap allocations per steady frame (a play frame with no tap in it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/board/grid.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/model/game_scenario.h"

namespace {

constexpr int kTapEveryFrames = 24;

struct Tap {
  int frame;  // play frame the tap falls in
  IntVector2 cell;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct RoundRun {
  int frames = 0;
  int playFrames = 0;
  int steadyFrames = 0;
  long long steadyAllocations = 0;
  bool handedOver = false;
};

// Plays one round; with record set, taps the first valid group on every kTapEveryFrames-th
// play frame and appends the tap, otherwise replays the taps.
RoundRun PlayRound(std::vector<Tap>& taps, bool record) {
  engine::Random::Shared().InitState(7);
  RoundFixture round;
  RoundRun run;
  auto configuration = std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes(), true, false);
  auto load = round.Load(configuration);
  auto step = [&] {
    round.fx->world.Step();
    ++run.frames;
  };
  while (!load->IsDone() && run.frames < 600) step();
  auto flow = round.Flow();
  if (!flow) return run;
  while (!flow->IsPlaying() && run.frames < 1200) step();
  auto grid = Injector::Get<Grid>();
  auto gems = Injector::Get<GemSystem>();
  auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
  std::size_t next = 0;
  while (!flow->GameHasFinished() && run.playFrames < 60 * 75) {
    bool tapped = false;
    if (record && run.playFrames % kTapEveryFrames == 0 && !gems->GemGroups.Empty()) {
      const auto& item = gems->GemGroups.entries().front().second->Items.front();
      taps.push_back({run.playFrames, item->gridPosition()});
      tapper.Tap(item);
      tapped = true;
    }
    for (; !record && next < taps.size() && taps[next].frame == run.playFrames; ++next) {
      if (const auto& item = grid->GetItem(taps[next].cell)) tapper.Tap(item);
      tapped = true;
    }
    const long long before = engine::AllocationCount();
    step();
    if (!tapped && run.playFrames > 60) {  // past the first second's warm-up
      run.steadyAllocations += engine::AllocationCount() - before;
      ++run.steadyFrames;
    }
    ++run.playFrames;
  }
  while (round.settlement->finishes.empty() && run.frames < 60 * 90) step();
  run.handedOver = !round.settlement->finishes.empty();
  return run;
}

void BM_WholeRoundFromRecording(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  std::vector<Tap> taps;
  PlayRound(taps, true);
  RoundRun last;
  double cpu = 0;
  for (auto _ : state) {
    const double started = CpuSeconds();
    last = PlayRound(taps, false);
    cpu += CpuSeconds() - started;
    if (!last.handedOver) state.SkipWithError("the round did not reach its hand-over");
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["taps"] = static_cast<double>(taps.size());
  state.counters["frames_per_round"] = last.frames;
  state.counters["board_seconds_per_cpu_second"] = rounds * last.frames / 60.0 / cpu;
  state.counters["frames_per_cpu_second"] = rounds * last.frames / cpu;
  state.counters["allocs_per_steady_frame"] =
      last.steadyFrames ? static_cast<double>(last.steadyAllocations) / last.steadyFrames : 0.0;
}
BENCHMARK(BM_WholeRoundFromRecording)->Iterations(2)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
