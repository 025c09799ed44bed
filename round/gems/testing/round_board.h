#pragma once
// A headless round board for the round's tests: the real pipeline (core, trickling,
// taps, takers, statistics), no views, a board camera to turn cells into screen points,
// and the board clock stepped by hand. Gems are written as rows of colour digits, top row
// first; the grid gets the hidden spawner row on top.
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
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/testing/colour_rows_level.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/gems/bind_gem_features.h"
#include "round/refill/bind_refill_features.h"
#include "round/score/score_system.h"
#include "round/statistics/bind_statistics_features.h"

class RoundBoard : public ::testing::Test {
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

  // Colour weights of the spawning set, Red to Purple (0 leaves a colour out).
  std::vector<int> weights{1, 1, 1, 1, 1};
  GameMode mode = GameMode::Normal;

  // Builds and starts the round; the flow is switched to play.
  void Start(const std::vector<std::string>& rows) {
    auto cameraObject = engine::GameObject::Create("Board Camera");
    cameraObject->transform().localPosition = {3.f, 4.f, -10.f};
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.f;
    auto boardObject = engine::GameObject::Create("BoardView");
    boardObject->SetTag("Injectable");  // found by the board injector
    BoardView view;
    view.boardCamera = camera;
    boardView = boardObject->AddComponent<BoardView>(view);

    auto level = ColourRowsLevel(rows, weights);

    auto config = Injector::Get<LevelConfigModel>();
    config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>(BalanceScreen::Portrait);
    config->RoundTime = 60;
    config->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
        mode, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes::None, false, false);
    auto score = Injector::Get<ScoreSystem>();
    score->GenerateBalanceData(*config->BalanceData);
    score->Configure(true, mode);
    core = Injector::Get<Core>();
    events = Injector::Get<Events>();
    grid = Injector::Get<Grid>();
    RunToEnd(core->InitLevel(level, -1));
    Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();  // the round flow's part
    core->StartLevel();
    flow()->SetPauseMode(false);
  }

  RoundFlow* flow() { return static_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get()); }

  // One board frame with these touches.
  void Frame(const std::vector<TouchItem>& touches = {}) {
    Engine::deltaTime = kFrame;
    Engine::time += kFrame;
    ++Engine::frame;
    TouchInput::touches = touches;
    core->Update();
    TouchInput::touches.clear();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::Vector2 ScreenOf(float x, float y) const {
    const engine::Vector3 world = boardView->transform().TransformPoint({x, y, 0.f});
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  TouchItem TouchAt(float x, float y, engine::TouchPhase phase = engine::TouchPhase::Began) const {
    TouchItem touch;
    touch.position = ScreenOf(x, y);
    touch.phase = phase;
    return touch;
  }
  void Tap(int x, int y) { Frame({TouchAt(static_cast<float>(x), static_cast<float>(y))}); }

  bool Moving() const {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active) return true;
    return false;
  }
  // Frames until nothing moves and every gem cell is filled (at most 10 s).
  void Settle() {
    for (int i = 0; i < 640; ++i) {
      Frame();
      if (!Moving() && Full()) return;
    }
    ADD_FAILURE() << "the board did not settle";
  }
  bool Full() const {
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x)
        if (!grid->GetItem(x, y)) return false;
    return true;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = grid->size.y - 2; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetItem(x, y);
        row += !e ? '.' : e->type == "Gem" ? static_cast<char>('0' + static_cast<int>(e->color)) : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  engine::TestWorld world;
  engine::Ref<engine::Camera> camera;
  engine::Ref<BoardView> boardView;
  std::shared_ptr<Core> core;
  std::shared_ptr<Events> events;
  std::shared_ptr<Grid> grid;
};
