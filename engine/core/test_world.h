#pragma once
// Test helper: a fresh world with a manual frame stepper and a quiet, recorded log. Make
// one per test; nothing leaks between tests.
//   engine::TestWorld world;
//   auto go = engine::GameObject::Create("Player");
//   world.StepFrames(3);
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/frame_stepper.h"
#include "engine/core/runtime.h"
#include "engine/runtime/log_capture.h"

namespace engine {

class TestWorld {
 public:
  explicit TestWorld(double defaultDelta = 1.0 / 60.0) : runtime_(Options()), stepper_(runtime_, defaultDelta) {}

  Runtime& runtime() { return runtime_; }
  FrameStepper& stepper() { return stepper_; }
  LogCapture& log() { return log_; }

  void Step() { stepper_.Step(); }
  void Step(double delta) { stepper_.Step(delta); }
  void StepFrames(int frames) { stepper_.StepFrames(frames); }
  void StepFrames(int frames, double delta) { stepper_.StepFrames(frames, delta); }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000) { return stepper_.StepUntil(done, maxFrames); }

 private:
  static RuntimeOptions Options() {
    RuntimeOptions options;
    if (const char* source = std::getenv("GAME_SOURCE_DIR"); source && *source)
      options.resourcesRoot = std::filesystem::path(source) / "resources";
    return options;
  }

  LogCapture log_;  // first in, last out: it records the world's teardown too
  Runtime runtime_;
  FrameStepper stepper_;
};

}  // namespace engine
