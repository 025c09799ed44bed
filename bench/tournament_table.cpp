// The weekly leaderboard of 200 friends on its page: a steady scroll frame, in which only
// the visible rows exist and rows that scroll in are rebound (goal: no heap allocation,
// under 1 ms CPU), and one rebuild of the table (a new plan and a reload).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/ui_world.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "tournaments/weekly/weekly_tournament_root.h"

namespace {

// Stands in for the signed-in Facebook account: the current user is "me", an id that Leaderboard
// gives to exactly one row.
struct Friends : IFacebookManager {
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  bool IsMainPlayer(const std::optional<FacebookUserData>& user) const override { return user && user->UserId == "me"; }
  void HandleGiftLink() override {}
  engine::RoutinePtr Initialize() override { return nullptr; }
};

// Builds the 200 rows once, already in falling score order, so Rank is simply i + 1 and no sorting
// takes place. Scores run from 250000 down to 51000 in steps of 1000. Row 57 is the player's own,
// with score 193000 and rank 58.
struct Leaderboard : WeeklyTournamentModel {
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> rows;
  Leaderboard() {
    for (int i = 0; i < 200; ++i) {
      WtResponseData::BackendPlayerData data;
      data.FacebookId = i == 57 ? "me" : "friend-" + std::to_string(i);
      data.WeekHighscore = 250000 - i * 1000;
      data.Level = 10 + i % 40;
      auto row = std::make_shared<GameWeeklyTournamentPlayerModel>(
          FacebookUserData(data.FacebookId, "Friend " + std::to_string(i), "Friend", ""), data);
      row->Rank = i + 1;
      rows.push_back(row);
    }
  }
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() override { return rows; }
};

// Sets up the injected page once for both benchmarks. Member order matters: factory is built from
// injector and so must follow it, and world comes first so that it is destroyed last. The bindings
// must be in place before the scene is loaded.
struct Page {
  engine::Runtime world;
  Injection::Injector injector;
  CommandFactory factory{injector};
  engine::Ref<WeeklyTournamentRoot> page;
  std::shared_ptr<RebuildWeeklyTournamentTableAsyncCommand> command;

  Page() {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    engine::Screen::SetSize(720, 1280);
    injector.Bind<IFacebookManager>(std::make_shared<Friends>());
    injector.Bind<WeeklyTournamentModel>(std::make_shared<Leaderboard>());
    injector.BindReference<CommandFactory>(factory);
    injector.PostBindings();
    RegisterWeeklyTournamentScreens();
    engine::SceneManager::LoadScene("WeeklyTournament");
    world.RunFrame(1.0 / 60.0);
    page = SceneRoot::GetInstance<WeeklyTournamentRoot>();
    Rebuild();
    world.RunFrame(1.0 / 60.0);
  }
  void Rebuild() {
    // The command is kept in a member, so it lives until the next Rebuild replaces it or the Page
    // is destroyed.
    command = factory.Get<RebuildWeeklyTournamentTableAsyncCommand>();
    command->BuildTable(*page->_playersTableView,
                        page->BuildTableConfiguration(engine::Ref<engine::TableViewCell>(page->_blueprintPlayerCell),
                                                      page->_footerCell, false));
  }
};

void BM_WeeklyTableScrollFrame(benchmark::State& state) {
  Page bench;
  engine::TableView& table = *bench.page->_playersTableView;
  float y = 0.f, step = 37.f;
  auto scroll = [&] {
    y += step;
    // The direction flips at either end. Since y is a multiple of 37, the way back reaches exactly
    // 0 and the same positions are visited on each pass.
    if (y <= 0.f || y >= table.scrollableHeight()) step = -step;
    table.SetScrollY(y);
    engine::UiWorld::Current().Refresh();
  };
  // Once over the whole table and back, so every cell and text buffer exists.
  for (int i = 0; i < 2 * static_cast<int>(table.scrollableHeight() / 37.f) + 4; ++i) scroll();
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) scroll();
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Taken before the counters' own map nodes are allocated.
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  // Both totals are divided by the iteration count, so a rare allocation shows up as a fraction:
  // 30 allocations over 1000 frames give 0.03 per frame.
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["cells"] = static_cast<double>(table.cellCount());
}
BENCHMARK(BM_WeeklyTableScrollFrame)->Unit(benchmark::kMicrosecond);

// Page's constructor has already built the table once, so even the first timed pass replaces an
// existing one. The Refresh is inside the loop so that the layout caused by the reload is paid for
// in the same iteration.
void BM_WeeklyTableRebuild(benchmark::State& state) {
  Page bench;
  for (auto _ : state) {
    bench.Rebuild();
    engine::UiWorld::Current().Refresh();
  }
  state.counters["rows"] = static_cast<double>(bench.page->_playersTableView->rowCount());
}
BENCHMARK(BM_WeeklyTableRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
