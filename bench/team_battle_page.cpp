// The team battle page with two 50-row team tables: frames while the team scores count up,
// then steady frames once the count-ups have ended (goal: no heap allocation).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/ui_world.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/helpers/text_utils.h"
#include "tournaments/team_battle/team_battle_root.h"

namespace {

// Steps a loaded TeamBattle scene by hand at 1/60 s and times its frames, with a stub login and an
// in-memory battle model behind it. The Page constructor does all the setup in order: bindings,
// scene load, visible states, then both tables. Each benchmark makes its own Page and starts the
// same three score animations. One restarts them so that they keep running; the other waits for
// them to finish and then counts allocations per frame.
struct Social : IFacebookManager {
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  void HandleGiftLink() override {}
  engine::RoutinePtr Initialize() override { return nullptr; }
};

// Two teams of 50 with charms at every level.
struct Battle : TeamBattleModel {
  TeamBattleTeam blue, red;
  std::shared_ptr<TeamBattleConfiguration> settings = std::make_shared<TeamBattleConfiguration>();
  Battle() {
    // The top goals, 3, 6 and 2, equal the largest values of i % 4, i % 7 and i % 3 in the loop
    // below. Change the goals and the divisors together.
    settings->InitializeWithJson(R"({"charm_levels": {
        "round_charm": [{"Goal": 1, "Bonus": 0.1}, {"Goal": 3, "Bonus": 0.2}],
        "boost_charm": [{"Goal": 2, "Bonus": 0.05}, {"Goal": 6, "Bonus": 0.1}],
        "daily_charm": [{"Goal": 1, "Bonus": 0.05}, {"Goal": 2, "Bonus": 0.1}]},
        "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})");
    // Even i goes to blue and odd i to red, 50 each. Scores fall by 997 a player, from 200000 to
    // 101297, so no two are equal.
    for (int i = 0; i < 100; ++i) {
      // At 23 or 24 characters the id is too long for the usual inline string buffers, so a copy
      // made during a frame shows up as an allocation.
      const std::string id = "player-with-a-long-id-" + std::to_string(i);
      auto player = std::make_shared<TeamBattlePlayer>(FacebookUserData(id, "Player " + std::to_string(i), "P", ""), i % 4,
                                                       i % 7, i % 3, 200000 - i * 997);
      // All 100 players share one configuration object.
      player->_configuration = settings;
      (i % 2 ? red : blue).Players.push_back(player);
    }
  }
  State GetState() const override { return State::Active; }
  // The pointer refers to a member of this model, so it is valid only while the Battle lives. Any
  // colour other than Red gives blue.
  const TeamBattleTeam* GetTeam(TeamBattleTeam::Color color) const override {
    return color == TeamBattleTeam::Color::Red ? &red : &blue;
  }
  std::vector<std::shared_ptr<TeamBattlePlayer>> GetSortedPlayers(TeamBattleTeam::Color color) override {
    return (color == TeamBattleTeam::Color::Red ? red : blue).GetSortedPlayers();
  }
};

struct Page {
  // Members are destroyed in reverse order, so the world, declared first, outlives the page
  // reference and the commands. The injector must also stand before the factory that is built from
  // it.
  engine::Runtime world;
  Injection::Injector injector;
  CommandFactory factory{injector};
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  engine::Ref<TeamBattleRoot> page;
  std::shared_ptr<RebuildTeamBattleTableAsyncCommand> red, blue;

  Page() {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    engine::Screen::SetSize(720, 1280);
    injector.Bind<IFacebookManager>(std::make_shared<Social>());
    injector.Bind<TeamBattleModel>(battle);
    injector.BindReference<CommandFactory>(factory);
    // The bindings are finished before the scene loads and before the factory is asked for its
    // first command.
    injector.PostBindings();
    RegisterTeamBattleScreens();
    engine::SceneManager::LoadScene("TeamBattle");
    world.RunFrame(1.0 / 60.0);
    page = SceneRoot::GetInstance<TeamBattleRoot>();
    page->_stateActive->SetActive(true);
    page->_stateRed->SetActive(true);
    page->_stateBlue->SetActive(true);
    // Each call builds a fresh configuration, so neither the two tables nor the two steps of one
    // table share one.
    auto config = [&] {
      return page->BuildTableConfiguration(engine::Ref<engine::TableViewCell>(page->_blueprintPlayerCell), page->_footerCell,
                                           false);
    };
    red = factory.Get<RebuildTeamBattleTableAsyncCommand>();
    // Execute has to come before BuildTable, because BuildTable takes no colour argument.
    red->Execute(page->_playerRedTableView, config(), TeamBattleTeam::Color::Red);  // keeps the colour
    red->BuildTable(*page->_playerRedTableView, config());
    blue = factory.Get<RebuildTeamBattleTableAsyncCommand>();
    blue->Execute(page->_playerBlueTableView, config(), TeamBattleTeam::Color::Blue);
    blue->BuildTable(*page->_playerBlueTableView, config());
    // The first frame after the tables are built runs here, so it is not timed as a benchmark
    // frame.
    world.RunFrame(1.0 / 60.0);
  }
  // Each animation lasts 1 s, about 60 frames at this step. Nothing here stops an earlier set, so
  // calls should be a second apart.
  void CountUp() {
    page->StartCoroutine(TextUtils::AnimateAmountChange(page->_redTeamScoreTxt, 1000, 250000, 1.f).Share());
    page->StartCoroutine(TextUtils::AnimateAmountChange(page->_blueTeamScoreTxt, 1000, 240000, 1.f).Share());
    page->StartCoroutine(TextUtils::AnimateAmountChange(page->_jackpotCoinsQuantityTxt, 1000, 23000, 1.f).Share());
  }
};

void BM_TeamBattlePageCountUpFrame(benchmark::State& state) {
  Page bench;
  int frame = 0;
  for (auto _ : state) {
    // With 240 iterations this restarts the animations at frames 0, 60, 120 and 180, and the cost
    // of starting them is part of the timing.
    if (frame++ % 60 == 0) bench.CountUp();
    bench.world.RunFrame(1.0 / 60.0);
  }
  // The row count shows that the timed page really held filled tables.
  state.counters["rows"] = static_cast<double>(bench.page->_playerRedTableView->rowCount() +
                                               bench.page->_playerBlueTableView->rowCount());
}
BENCHMARK(BM_TeamBattlePageCountUpFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

void BM_TeamBattlePageSteadyFrame(benchmark::State& state) {
  Page bench;
  bench.CountUp();
  // 90 frames are 1.5 s, which leaves half a second of margin before the counting starts.
  for (int i = 0; i < 90; ++i) bench.world.RunFrame(1.0 / 60.0);  // the count-ups end after 1 s
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) bench.world.RunFrame(1.0 / 60.0);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Taken before the counters' own map nodes are allocated.
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_TeamBattlePageSteadyFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
BENCHMARK_MAIN();
