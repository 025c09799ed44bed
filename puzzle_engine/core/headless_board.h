#pragma once
// A board of the game's portrait size (7 by 8 visible cells) that the board clock drives
// without any views: the board engine's own developer scene. It loads an empty level of
// that size (the hidden spawner row above every column), starts the round and lets the
// pipeline run every frame; the injector is released when the scene goes.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"

class Core;

inline constexpr const char* kHeadlessBoardScene = "HeadlessBoard";

class HeadlessBoard : public engine::Copyable<HeadlessBoard> {
 public:
  std::int32_t width = 7;
  std::int32_t height = 8;

  // Whether the level is built and the round started.
  bool ready() const { return ready_; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine Run();
  std::shared_ptr<Core> core_;
  bool ready_ = false;
};

// Registers the scene: the board clock (copied from the "Engine" blueprint, which the
// caller registers) and the board.
void RegisterHeadlessBoardScene();

GAME_TYPE_NAME(HeadlessBoard, "HeadlessBoard")
