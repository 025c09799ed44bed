#pragma once
// A headless board for the loading tests: the real gem and spawner features, a view
// factory that makes no views, and the engine's routine runner.
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

using engine::RunToEnd;

// A fresh injector with the board's bindings; bind test doubles after it, then ask
// for the level builder.
inline void PrepareHeadlessBoard() {
  Injector::ResetForTests();
  Engine::time = 0;
  Engine::deltaTime = 0;
  BindBoardFeatures();
  Injector::Bind<ViewFactory, HeadlessViewFactory>();
}

inline std::shared_ptr<Level> LevelOf(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  return level;
}
