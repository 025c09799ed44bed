/*
 * Runs a board without real views: Start binds the features and a headless view factory, then a
 * coroutine builds an empty level and starts the round.
 */
#include "puzzle_engine/core/headless_board.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/views/view_factory.h"

void HeadlessBoard::Start() {
  BindBoardFeatures();
  Injector::Bind<ViewFactory, HeadlessViewFactory>();
  // The bindings above must be in place before the core and its parts are made.
  core_ = Injector::Get<Core>();
  StartCoroutine(Run());
}

engine::Coroutine HeadlessBoard::Run() {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  // Waits until the level is built, as the round must not start on an unfinished board.
  co_yield core_->InitLevel(level, -1);
  core_->StartLevel();
  ready_ = true;
}

void HeadlessBoard::OnDestroy() {
  core_.reset();
  Injector::ClearAll();
}

void RegisterHeadlessBoardScene() {
  engine::SceneManager::RegisterScene(kHeadlessBoardScene, [](engine::Scene) {
    engine::GameObject::Create("Create Engine")->AddComponent<CreateEngine>();
    engine::GameObject::Create("Board")->AddComponent<HeadlessBoard>();
  });
}
