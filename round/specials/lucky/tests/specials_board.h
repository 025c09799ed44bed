#pragma once
// A presented round board for the special boosts' and diamonds' tests: the real pipeline
// with views (so that effects that need views run), every board-play, boost, diamond and
// special feature bound, the round's templates in the scene, and the world stepped in
// 1/64 s frames (exact in float) that drive both the engine's and the board's clocks. Gems
// are written as rows of colour digits, top visible row first; taps go through the round's
// tap handler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/countdown/round_flow.h"
#include "round/effects/bind_board_play_features.h"
#include "round/effects/effect_blueprints.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/gems/testing/colour_rows_level.h"
#include "round/refill/top_trickling_feature.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/support/board_accessor.h"
#include "round/score/score_system.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/specials/binding/specials_blueprints.h"
#include "engine/core/resources.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/boosts/boost_system.h"
#include "round/specials/lucky/special_boosts_run_state.h"
#include "round/specials/lucky/tests/freezing_round_flow.h"

// Records what the effects report, then passes each event on.
class RecordingEvents : public Events {
 public:
  struct Dissolved {
    DiamondTypes kind;
    int gems;
  };
  std::vector<Dissolved> dissolvedGems;
  std::vector<DiamondTypes> dissolved;
  std::vector<float> shakes;
  int freezes = 0;  // FreezeGame(true) minus FreezeGame(false)
  std::vector<float> meterShares;
  std::vector<BoostType> spawned;  // every boost placed on a group, the lucky gem too
  void BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override {
    if (boost) spawned.push_back(boost->Type());
    Events::BoostSpawned(boost, group);
  }
  void DiamondDissolvedGems(DiamondTypes kind, int gems) override {
    dissolvedGems.push_back({kind, gems});
    Events::DiamondDissolvedGems(kind, gems);
  }
  void DiamondDissolved(DiamondTypes kind, const std::shared_ptr<Entity>& entity) override {
    dissolved.push_back(kind);
    Events::DiamondDissolved(kind, entity);
  }
  void ShakeBoard(float duration) override {
    shakes.push_back(duration);
    Events::ShakeBoard(duration);
  }
  void UpdateDiamondBarByPercentage(float percentage) override {
    meterShares.push_back(percentage);
    Events::UpdateDiamondBarByPercentage(percentage);
  }
  void FreezeGame(bool freeze) override {
    freezes += freeze ? 1 : -1;
    Events::FreezeGame(freeze);
  }
};
GAME_TYPE_NAME(RecordingEvents, "RecordingEvents")


struct SpecialsRound {
  std::vector<std::string> rows;                      // top visible row first; digits 1 to 5
  std::vector<BoostType> boosts;                      // enabled boosts
  IngameDiamondTypes diamonds = IngameDiamondTypes::None;
  bool lucky = false;
  bool force1stLucky = false, force2ndLucky = false;
  bool autoSpawn = false;
  GameMode mode = GameMode::Normal;
  LayoutSize layout = LayoutSize::SevenByEight;
  int roundTime = 60;
  std::string timings;  // the timing table's text; the shipped file when empty
  int seed = 7;
};

class SpecialsBoard : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;

  SpecialsBoard() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    SpecialBoostsRunState::ResetForTests();
  }
  ~SpecialsBoard() override { TearDownRound(); }

  // Unloads the board (its injector is cleared with it), so that another round can start.
  void TearDownRound() {
    engine::SceneManager::RegisterScene("SpecialsEmpty", [](engine::Scene) {});
    engine::SceneManager::LoadScene("SpecialsEmpty");
    world.StepFrames(2, kFrame);
    grid.reset();
    events.reset();
    recorded = nullptr;
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    UpdateManager::ClearUpdatables(true);
  }

  // Loads the board and starts the round; the board has settled when it answers.
  void Start(SpecialsRound round) {
    roundSetup = std::move(round);
    engine::Random::Shared().InitState(roundSetup.seed);
    Engine::frame = 0;
    Engine::RegisterBlueprint();
    const int width = static_cast<int>(roundSetup.rows.at(0).size());
    const int height = static_cast<int>(roundSetup.rows.size());
    PresentedBoardSetup setup;
    setup.sceneFrame = false;
    setup.bindFeatures = [] {
      BindCountdownFeatures();
      BindBoardPlayFeatures();
      BindSpecialsFeatures();
      Injector::Bind<Events, RecordingEvents>();
      Injector::Bind<QuillowmereFlow, FreezingRoundFlow>();
    };
    const auto rows = roundSetup.rows;
    setup.makeLevel = [rows](std::int32_t, std::int32_t) { return LevelOf(rows); };
    const SpecialsRound config = roundSetup;
    setup.beforeLevel = [config] {
      auto model = Injector::Get<LevelConfigModel>();
      model->BalanceData = std::make_shared<DefaultBalanceDataGenerator>();
      model->RoundTime = config.roundTime;
      model->Layout = config.layout;
      model->Force1stLucky = config.force1stLucky;
      model->Force2ndLucky = config.force2ndLucky;
      model->IsAutoSpawnBoostsEnabled = config.autoSpawn;
      model->Width = static_cast<int>(config.rows.at(0).size());
      model->Height = static_cast<int>(config.rows.size());
      auto boosts = std::make_shared<std::vector<BoostType>>(config.boosts);
      model->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
          TournamentMode::Weekly, config.mode, IngameUsedGemColors::All, boosts, config.diamonds, false,
          config.lucky, false, false, false, false, 0, 0);
      auto score = Injector::Get<ScoreSystem>();
      score->GenerateBalanceData(*model->BalanceData);
      score->Configure(true, config.mode);
      // The round flow's first set-up step.
      if (config.timings.empty())
        Injector::Get<BoostSpawnTimings>()->Initialize();
      else
        Injector::Get<BoostSpawnTimings>()->InitializeFromText(config.timings);
    };
    setup.afterStart = [] {
      Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
      if (auto* flow = dynamic_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get())) flow->SetPauseMode(false);
    };
    setup.collection = [] {
      auto entries = EffectBlueprints::CollectionEntries();
      for (auto& entry : SpecialsBlueprints::CollectionEntries()) entries.push_back(std::move(entry));
      return entries;
    };
    SpecialsBlueprints::Register(BoardArt::Make());
    RegisterPresentedBoardScene(width, height, std::move(setup));
    EffectBlueprints::Register(BoardArt::Make());
    ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
    const bool ready = world.StepUntil([] {
      auto board = engine::FindObjectOfType<PresentedBoard>();
      return board && board->ready();
    }, 60);
    if (!ready)
      for (const auto& entry : world.log().Entries()) ADD_FAILURE() << entry.message;
    ASSERT_TRUE(ready);
    grid = Injector::Get<Grid>();
    events = Injector::Get<Events>();
    recorded = static_cast<RecordingEvents*>(events.get());
    Settle();
    Seconds(1.5);  // the views' own drop into the board
  }

  // The board's first gem views have landed (the presented board drops them in).
  bool ViewsLanded() const {
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetItem(x, y);
        if (!e || !e->view) continue;
        const auto p = e->view->transform().localPosition;
        if (p.x != static_cast<float>(x) || p.y != static_cast<float>(y)) return false;
      }
    return true;
  }

  static std::shared_ptr<Level> LevelOf(const std::vector<std::string>& rows) {
    return ColourRowsLevel(rows, {10, 10, 10, 10, 10});
  }

  void Frames(int count) { world.StepFrames(count, kFrame); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  bool Moving() const {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active || e->move.isWaiting) return true;
    return false;
  }
  bool Full() const {
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x)
        if (!grid->GetItem(x, y)) return false;
    return true;
  }
  void Settle(double limit = 10.0) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      Frames(1);
      if (!Moving() && Full()) return;
    }
    ADD_FAILURE() << "the board did not settle";
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = grid->size.y - 2; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetItem(x, y);
        row += !e ? '.' : e->type == "Gem" ? static_cast<char>('0' + static_cast<int>(e->color)) : 'D';
      }
      rows.push_back(row);
    }
    return rows;
  }
  void Tap(int x, int y) {
    const auto entity = grid->GetItem(x, y);
    if (!entity || !entity->interactable || entity->move.active) return;  // as the touch handler skips it
    static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>()).Tap(entity);
  }
  std::shared_ptr<Entity> SpawnDiamond(DiamondTypes kind, IntVector2 cell) {
    EXPECT_TRUE(events->SpawnDiamond(kind, cell));
    return grid->GetItem(cell);
  }
  BoostSystem& boosts() { return *Injector::Get<BoostSystem>(); }
  BoostHandlerFeature& handler() { return static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>()); }
  // Spawns the registered boost of the base kind on the group holding the cell.
  std::shared_ptr<GemGroup> SpawnBoostAt(BoostType::BaseType kind, IntVector2 cell) {
    auto gems = Injector::Get<GemSystem>();
    const auto group = gems->AssembleGemGroup(grid->GetItem(cell), 0);
    auto boost = boosts().GetBoostByBaseType(kind);
    EXPECT_TRUE(boost);
    if (!boost || !group) return nullptr;
    // The group as the gem system keeps it, so that lookups by id find it.
    for (const auto& [id, kept] : gems->GemGroups.entries())
      if (id == group->Id) {
        EXPECT_TRUE(handler().SpawnBoost(boost, kept));
        return kept;
      }
    ADD_FAILURE() << "no valid group at " << cell.x << "," << cell.y;
    return nullptr;
  }
  int Score() { return Injector::Get<ScoreSystem>()->Score(); }
  // With GAME_SPECIALS_SHOTS=<folder>, the frame as drawn now is written there as <name>.png.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("GAME_SPECIALS_SHOTS");
    if (!folder || !*folder) return;
    engine::Renderer renderer;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + ".png"));
  }
  // What a calculator of that type gives for that many gems.
  template <class T>
  int Points(int gems) {
    return Injector::Get<ScoreSystem>()->CreateCalculator<T>()->Process(gems, CalculationMode::Default);
  }
  // A board of one-coloured columns (colour x mod 5 + 1): every column is a valid group.
  static std::vector<std::string> Columns(int width, int rows) {
    std::string row;
    for (int x = 0; x < width; ++x) row += static_cast<char>('1' + x % 5);
    return std::vector<std::string>(static_cast<std::size_t>(rows), row);
  }

  engine::TempDataRoot dataRoot;
  engine::TestWorld world{kFrame};
  SpecialsRound roundSetup;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Events> events;
  RecordingEvents* recorded = nullptr;
};
