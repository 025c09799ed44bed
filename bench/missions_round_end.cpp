// A normal round's end as the missions see it: every mission type reported once (three of
// them meet an active mission) in one batch, then OnRoundEnded, which saves once. Goal:
// under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "meta/missions/missions_manager.h"

namespace {

void BM_MissionsRoundEndReport(benchmark::State& state) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::PlayerPrefs::ReopenInstance();
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1773180000)));
  engine::Random::Shared().InitState(5);
  MissionsManager manager;
  manager.Initialize();
  for (auto _ : state) {
    {
      // As the round's end reports: one batch, saved by OnRoundEnded.
      MissionProgressTracker::Batch batch(manager.ProgressTracker());
      for (int type = 0; type < 38; ++type) manager.ProgressTracker().TrackProgress(static_cast<MissionType>(type), 1);
      manager.OnRoundEnded();
    }
    state.PauseTiming();
    // Keep the missions in progress so every run reports the same work.
    for (auto& [difficulty, mission] : manager.ActiveMissions()) mission->SetCount(0);
    state.ResumeTiming();
  }
  engine::Clock::UseSystemClock();
}
BENCHMARK(BM_MissionsRoundEndReport)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
