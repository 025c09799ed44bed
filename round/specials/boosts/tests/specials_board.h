#pragma once
// A headless round board with the boosts and the diamond meter bound: the real pipeline,
// taps through the board camera, the board clock stepped by hand (standing still while the
// round is paused, as the board's own clock does) and the engine world stepped with it for
// routines, waits and tweens. Gems are rows of colour digits, top row first (1 red ..
// 5 purple); the grid gets the hidden spawner row on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/gems/bind_gem_features.h"
#include "round/gems/gem_system.h"
#include "round/gems/testing/colour_rows_level.h"
#include "round/refill/bind_refill_features.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/bind_boost_features.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/diamond_meter/bind_diamond_meter_features.h"
#include "round/statistics/bind_statistics_features.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

class SpecialsBoard : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 64.f;  // exact in float

  void SetUp() override {
    PrepareHeadlessBoard();
    UpdateManager::ClearUpdatables(true);
    Engine::time = 1.f;
    BindCountdownFeatures();
    BindGemFeatures();
    BindRefillFeatures();
    BindStatisticsFeatures();
    BindBoostFeatures();
    BindDiamondMeterFeatures();
    engine::Random::Shared().InitState(11);
  }
  void TearDown() override {
    TouchInput::touches.clear();
    core.reset();
    events.reset();
    grid.reset();
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    EntityGroup::ClearAll();
    Engine::time = 0;
    Engine::deltaTime = 0;
  }

  // The round's set-up, changed by a test before Start.
  std::vector<int> weights{1, 1, 1, 1, 1};
  std::vector<BoostType> boosts;
  IngameDiamondTypes diamonds = IngameDiamondTypes::None;
  GameMode mode = GameMode::Normal;
  std::string timings;  // the timing table's text; the shipped file when empty
  std::string diamondConfig;  // the level's meter configuration text, none when empty
  bool autoSpawn = true;

  // A board with views binds its view factory and puts its blueprints in the scene here.
  virtual void BindViews() {}

  // Builds and starts the round; the flow is switched to play.
  void Start(const std::vector<std::string>& rows) {
    BindViews();
    auto cameraObject = engine::GameObject::Create("Board Camera");
    cameraObject->transform().localPosition = {3.f, 4.f, -10.f};
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.f;
    auto boardObject = engine::GameObject::Create("BoardView");
    boardObject->SetTag("Injectable");
    auto entities = engine::GameObject::Create("Entities");
    entities->SetParent(&*boardObject, false);
    BoardView view;
    view.boardCamera = camera;
    view.entitiesContainer = entities;
    boardView = boardObject->AddComponent<BoardView>(view);

    auto level = ColourRowsLevel(rows, weights);
    if (!diamondConfig.empty())
      level->additionalConfig = std::map<std::string, std::string>{{Level::SpawnDiamondConfigurationKey, diamondConfig}};

    auto config = Injector::Get<LevelConfigModel>();
    config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>(BalanceScreen::Portrait);
    config->RoundTime = 60;
    config->IsAutoSpawnBoostsEnabled = autoSpawn;
    config->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
        mode, std::make_shared<std::vector<BoostType>>(boosts), diamonds, false, false);
    auto score = Injector::Get<ScoreSystem>();
    score->GenerateBalanceData(*config->BalanceData);
    score->Configure(true, mode);
    core = Injector::Get<Core>();
    events = Injector::Get<Events>();
    grid = Injector::Get<Grid>();
    Injector::Get<Round>()->currentLevel = level;
    // The round flow's first set-up step (the round's own flow reads the table then).
    if (timings.empty())
      Injector::Get<BoostSpawnTimings>()->Initialize();
    else
      Injector::Get<BoostSpawnTimings>()->InitializeFromText(timings);
    // Loading may wait for assets (a board with views): its routine runs on the world's frames.
    auto init = CoroutineExtensions::StartCoroutine(core->InitLevel(level, -1));
    for (int i = 0; i < 600 && init && init->IsRunning(); ++i) world.Step(kFrame);
    Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
    core->StartLevel();
    flow()->SetPauseMode(false);
  }

  RoundFlow* flow() { return static_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get()); }
  BoostHandlerFeature& handler() { return static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>()); }
  BoostSystem& boostSystem() { return *Injector::Get<BoostSystem>(); }
  TimeBasedObjectiveFeature& clock() {
    return static_cast<TimeBasedObjectiveFeature&>(*Injector::Get<TimeBasedObjectiveSystem>());
  }
  const IngameStatisticsModel& statistics() {
    return *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
  }
  int Score() { return Injector::Get<ScoreSystem>()->Score(); }

  // One frame: the board's (unless paused) with these touches, then the world's.
  void Frame(const std::vector<TouchItem>& touches = {}) {
    if (!flow()->Paused()) {
      Engine::deltaTime = kFrame;
      Engine::time += kFrame;
      ++Engine::frame;
      TouchInput::touches = touches;
      core->Update();
      TouchInput::touches.clear();
    }
    world.Step(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Frames until the second with that many seconds left has been evaluated (the time event
  // of a second goes out in the frame after the countdown first shows it; at most 70 s).
  void UntilTimeLeft(int seconds) {
    for (int i = 0; i < 70 * 64 && clock().Time().CountdownTimeInSeconds() > seconds; ++i) Frame();
    Frame();
  }

  TouchItem TouchAt(int x, int y) const {
    const engine::Vector3 world3 =
        boardView->transform().TransformPoint({static_cast<float>(x), static_cast<float>(y), 0.f});
    const engine::Vector3 screen = camera->WorldToScreenPoint(world3);
    TouchItem touch;
    touch.position = {screen.x, screen.y};
    touch.phase = engine::TouchPhase::Began;
    return touch;
  }
  void Tap(int x, int y) { Frame({TouchAt(x, y)}); }

  bool Moving() const {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active) return true;
    return false;
  }
  // The valid group that holds the cell's gem (none when it lies in none).
  std::shared_ptr<GemGroup> GroupAt(int x, int y) {
    std::shared_ptr<GemGroup> group;
    auto gems = Injector::Get<GemSystem>();
    gems->GetOrCreateGemGroups(nullptr, nullptr);
    gems->IsPartOfGemGroup(grid->GetItem(x, y), group);
    return group;
  }

  engine::TestWorld world;
  engine::Ref<engine::Camera> camera;
  engine::Ref<BoardView> boardView;
  std::shared_ptr<Core> core;
  std::shared_ptr<Events> events;
  std::shared_ptr<Grid> grid;
};
