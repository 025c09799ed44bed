// The board-wide specials on the game's portrait board (7x8 gems and the spawner row),
// presented with its views and driven by the board clock as a round runs it. Each measures
// one use, from the tap to the board resting full again (or the effect's end), with time,
// frames and heap allocations per use:
// - the lucky gem: every gem removed and scored, the picture queued in the spawners and
//   trickled in until the board is full and still;
// - one laser diamond in the board's middle: eight beams out and back, the diamond's hit,
//   the score (the refill afterwards settles untimed);
// - one super cube: the board frozen, its holes filled, every gem sorted into its colour's
//   corner block and the moves run out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/find_objects.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/effects/bind_board_play_features.h"
#include "round/effects/effect_blueprints.h"
#include "round/effects/playable_board_scene.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/specials/binding/specials_blueprints.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/cubes/super_cube_boost_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"
#include "round/specials/lucky/tests/freezing_round_flow.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough that no second of the timing table falls due and no lucky lead starts.
constexpr int kRoundSeconds = 3600;
constexpr int kFrameLimit = 1200;

struct SpecialsBoard {
  engine::TempDataRoot dataRoot;
  std::unique_ptr<engine::Runtime> world;
  engine::Ref<PresentedBoard> board;

  SpecialsBoard() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    engine::Random::Shared().InitState(5);
    world = std::make_unique<engine::Runtime>();
    Engine::RegisterBlueprint();
    const auto art = BoardArt::Make();
    EffectBlueprints::Register(art);
    SpecialsBlueprints::Register(art);
    PresentedBoardSetup setup;
    setup.sceneFrame = false;
    setup.bindFeatures = [] {
      BindCountdownFeatures();
      BindBoardPlayFeatures();
      BindSpecialsFeatures();
      Injector::Bind<QuillowmereFlow, FreezingRoundFlow>();  // effects freeze the refill, as in a round
    };
    setup.makeLevel = PlayableBoardLevel;
    setup.beforeLevel = [] {
      auto config = Injector::Get<LevelConfigModel>();
      config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>(BalanceScreen::Portrait);
      config->RoundTime = kRoundSeconds;
      config->IsAutoSpawnBoostsEnabled = false;
      config->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
          TournamentMode::Weekly, GameMode::Normal, IngameUsedGemColors::All,
          std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::SuperCube()}),
          IngameDiamondTypes::AllNormal, false, true, false, false, false, false, 0, 0);
      auto score = Injector::Get<ScoreSystem>();
      score->GenerateBalanceData(*config->BalanceData);
      score->Configure(true, GameMode::Normal);
      Injector::Get<BoostSpawnTimings>()->Initialize();
    };
    setup.afterStart = [] {
      Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
      if (auto* flow = dynamic_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get())) flow->SetPauseMode(false);
    };
    setup.collection = [] {
      auto entries = EffectBlueprints::CollectionEntries();
      for (auto& entry : SpecialsBlueprints::CollectionEntries()) entries.push_back(entry);
      return entries;
    };
    RegisterPresentedBoardScene(7, 8, std::move(setup));
    engine::SceneManager::LoadScene(kPresentedBoardScene);
    for (int i = 0; i < 60 && !(board && board->ready()); ++i) {
      Step();
      board = engine::FindObjectOfType<PresentedBoard>();
    }
  }
  ~SpecialsBoard() {
    engine::SceneManager::LoadScene("Empty");
    Step();
    world.reset();
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  bool ready() const { return board && board->ready(); }
  void Step() { world->RunFrame(kFrame); }
  static bool Moving() {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active || e->move.isWaiting) return true;
    return false;
  }
  static bool Full() {
    auto grid = Injector::Get<Grid>();
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x)
        if (!grid->GetItem(x, y)) return false;
    return true;
  }
  // No spawner has queued gems left, no gem is going, none moves, every cell is filled.
  static bool Resting() {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->willBeDestroyed() || (e->spawning && !e->spawning->queue.empty())) return false;
    return Full() && !Moving();
  }
  // Frames until the board is full and still; then the views' own tweens end too.
  void Settle() {
    for (int i = 0; i < kFrameLimit && !Resting(); ++i) Step();
    for (int i = 0; i < 30; ++i) Step();
  }
};

BoostHandlerFeature& Handler() { return static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>()); }
TapperGemGroupHandlerFeature& Tapper() {
  return static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
}

struct Use {
  long long allocations = 0;
  long long frames = 0;
  std::chrono::steady_clock::duration elapsed{};
};

void Report(benchmark::State& state, const Use& use, const char* unit) {
  const double n = static_cast<double>(state.iterations());
  state.counters[std::string(unit) + "_us"] = std::chrono::duration<double, std::micro>(use.elapsed).count() / n;
  state.counters[std::string("frames_per_") + unit] = static_cast<double>(use.frames) / n;
  state.counters[std::string("allocs_per_") + unit] = static_cast<double>(use.allocations) / n;
  state.counters["allocs_per_frame"] =
      use.frames ? static_cast<double>(use.allocations) / static_cast<double>(use.frames) : 0.0;
}

// Places the boost of the kind on the board's first valid group and answers the gem to tap.
std::shared_ptr<Entity> PlaceBoost(BoostType::BaseType kind) {
  auto boosts = Injector::Get<BoostSystem>();
  boosts->RemoveAllSpawnedBoosts();
  const auto& groups = Injector::Get<GemSystem>()->GetOrCreateGemGroups(nullptr, nullptr);
  if (groups.Empty()) return nullptr;
  const auto& group = groups.entries().front().second;
  if (!Handler().SpawnBoost(boosts->GetBoostByBaseType(kind), group)) return nullptr;
  return group->Items.front();
}

// Each use: the tap and every frame until `done` holds.
template <class Prepare, class Done>
void Measure(benchmark::State& state, const char* unit, Prepare prepare, Done done) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  SpecialsBoard board;
  if (!board.ready()) {
    state.SkipWithError("the board did not load");
    return;
  }
  Use use;
  for (auto _ : state) {
    state.PauseTiming();
    board.Settle();
    const std::shared_ptr<Entity> tapped = prepare(board);
    if (!tapped) {
      state.ResumeTiming();
      state.SkipWithError("nothing to tap");
      break;
    }
    state.ResumeTiming();
    const long long before = engine::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    Tapper().Tap(tapped);
    for (int i = 0; i < kFrameLimit && !done(board); ++i, ++use.frames) board.Step();
    use.elapsed += std::chrono::steady_clock::now() - started;
    use.allocations += engine::AllocationCount() - before;
  }
  Report(state, use, unit);
}

void BM_LuckyRefillOfAFullBoard(benchmark::State& state) {
  Measure(
      state, "refill", [](SpecialsBoard&) { return PlaceBoost(BoostType::BaseType::Lucky); },
      [](SpecialsBoard& board) { return board.Resting(); });
}
BENCHMARK(BM_LuckyRefillOfAFullBoard)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_OneLaserOnAFullBoard(benchmark::State& state) {
  const IntVector2 middle{3, 4};
  Measure(
      state, "laser",
      [middle](SpecialsBoard& board) -> std::shared_ptr<Entity> {
        if (!Injector::Get<Events>()->SpawnDiamond(DiamondTypes::LaserDiamond, middle)) return nullptr;
        board.Settle();
        return Injector::Get<Grid>()->GetItem(middle);
      },
      [](SpecialsBoard&) {
        return static_cast<ActiveDiamondSystemFeature&>(*Injector::Get<ActiveDiamondSystem>()).Count() == 0;
      });
}
BENCHMARK(BM_OneLaserOnAFullBoard)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_OneSuperCubeSort(benchmark::State& state) {
  int sortsBefore = 0;
  Measure(
      state, "sort",
      [&sortsBefore](SpecialsBoard&) {
        sortsBefore = static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>()).SortsDone();
        return PlaceBoost(BoostType::BaseType::SuperCube);
      },
      [&sortsBefore](SpecialsBoard&) {
        return static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>()).SortsDone() > sortsBefore;
      });
}
BENCHMARK(BM_OneSuperCubeSort)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
