// The game's tracking figures: one frame's sample of a running performance tracker (its
// per-frame work must allocate nothing), and building one end-of-round parameter set of
// the weekly tournament tracking from a leaderboard of 50 friends.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "foundation/utilities/log.h"
#include "round/handover/ingame_statistics_model.h"
#include "telemetry/performance/performance_tracker.h"
#include "telemetry/tournament_tracking/game_tournament_tracking.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

namespace {

// Silences the logs, then measures two pieces of tracking work, each in a world of its own. The
// first feeds a performance tracker changing frame times directly and reports allocations per
// sample. The second binds a stub login, a stub leaderboard and a tracking counter into an
// injection context, takes one command from the factory and has it build the same parameter set
// over and over. The stubs must agree on the player id "me", which marks the player's own row.
struct Quiet {
  Quiet() {
    // Two separate logs are turned down, since log output would add to the time and the
    // allocations. Nothing restores them, so they stay quiet for the rest of the process.
    engine::LogStream::Instance().SetConsoleEnabled(false);
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
  }
};

void BM_PerformanceTrackerFrameSample(benchmark::State& state) {
  Quiet quiet;
  engine::TestWorld world;
  auto tracker = Utils::PerformanceTracker::Run(PerformanceTrackerData::WithParameter("bench", ""));
  float frame = 0.016f;
  world.StepFrames(10);  // warmed up
  // Counting begins after the tracker's start and ten world frames, which keeps start-up
  // allocations out of the figure.
  const long long before = engine::AllocationCount();
  std::int64_t samples = 0;
  for (auto _ : state) {
    // Sample is called directly and the world is not stepped in the loop, so the figure covers the
    // tracker's work alone.
    tracker->Sample(frame);
    // The frame time climbs from 0.016 s in steps of 0.013 to about 0.211, then starts again, so
    // both fast and slow frames are sampled.
    frame = frame > 0.2f ? 0.016f : frame + 0.013f;
    ++samples;
  }
  // The right side of an assignment is evaluated first, so the count is read before the counter
  // map allocates its own entry.
  state.counters["allocs_per_sample"] =
      static_cast<double>(engine::AllocationCount() - before) / static_cast<double>(samples);
  benchmark::DoNotOptimize(tracker->StopTracker());
}
BENCHMARK(BM_PerformanceTrackerFrameSample);

struct Social : IFacebookManager {
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  void HandleGiftLink() override {}
  // An empty record is not the main player. Otherwise the id must equal the one UserId returns.
  bool IsMainPlayer(const std::optional<FacebookUserData>& record) const override {
    return record && record->UserId == "me";
  }
};

struct WeeklyRow : WeeklyTournamentPlayerModel {
  std::int32_t week = 0, allTime = 0;
  std::int32_t WeekHighscore() const override { return week; }
  std::int32_t AllTimeHighscore() const override { return allTime; }
};

struct Weekly : WeeklyTournamentModel {
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> rows;
  // Nothing is sorted here: the rows come back as they were pushed, so the setup has to add them
  // from best to worst.
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() override { return rows; }
  // Matches the zero-based index of the "me" row built below; change both together.
  int GetMainPlayerRank() const override { return 25; }
  std::optional<engine::DateTime> GetEndOfTournamentDate() const override {
    return engine::DateTime(2026, 1, 4, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  }
};

void BM_BuildEndOfRoundParameters(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::TestWorld world;
  // The temporary root has to exist before the preferences are reopened, so that they start from
  // it.
  engine::PlayerPrefs::ReopenInstance();
  Injection::Context context;
  auto factory = std::make_shared<CommandFactory>(context.Injector);
  auto counters = std::make_shared<GameTournamentTracking>();
  counters->Initialize();
  counters->AddSpentBoost(BoostBaseType::MysticBomb, TournamentMode::Weekly);
  auto weekly = std::make_shared<Weekly>();
  for (int i = 0; i < 50; ++i) {
    auto row = std::make_shared<WeeklyRow>();
    const std::string id = i == 25 ? "me" : "friend-" + std::to_string(i);
    row->FacebookUserData = FacebookUserData(id, id, id, "");
    // Weekly scores run from 100000 down to 51000 in rank order, and each all-time score is 100000
    // higher. The "me" row gets 75000 and 175000.
    row->week = 100000 - i * 1000;
    row->allTime = 200000 - i * 1000;
    weekly->rows.push_back(row);
  }
  // The runner is a component, so it needs a host object, and it is bound by reference below.
  auto host = engine::GameObject::Create("Runner");
  auto runner = host->AddComponent<Foundation::CoroutineRunner>();
  context.Injector.Bind<CommandFactory>(factory);
  context.Injector.Bind<IFacebookManager>(std::make_shared<Social>());
  context.Injector.Bind<TournamentTracking>(counters);
  context.Injector.Bind<WeeklyTournamentModel>(weekly);
  context.Injector.BindReference<Foundation::CoroutineRunner>(*runner);
  context.Injector.PostBindings();

  IngameStatisticsModel round;
  // The round's mode is Weekly, the same mode the spent boost was counted under above.
  round.GameConfigurationModel = std::make_shared<GameConfigurationModel>(
      TournamentMode::Weekly, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(),
      IngameDiamondTypes::AllNormal, true, true, false, true, false, false, 0, 0);
  round.GemsRemoved = {{EntityColor::Blue, 40}, {EntityColor::Red, 30}};
  // The command is fetched once, after PostBindings, so the loop times BuildEoR without the cost
  // of resolving it.
  auto command = factory->Get<WtSendTournamentTrackingCalls>();
  for (auto _ : state) benchmark::DoNotOptimize(command->BuildEoR(round));
}
BENCHMARK(BM_BuildEndOfRoundParameters);

}  // namespace

BENCHMARK_MAIN();
