#pragma once
// Runs frames by hand with injected time, for tests and replays.
#include <functional>

#include "engine/core/runtime.h"

namespace engine {

class FrameStepper {
 public:
  explicit FrameStepper(Runtime& world, double defaultDelta = 1.0 / 60.0) : world_(world), delta_(defaultDelta) {}

  void Step() { world_.RunFrame(delta_); }
  void Step(double delta) { world_.RunFrame(delta); }
  void StepFrames(int frames) { StepFrames(frames, delta_); }
  void StepFrames(int frames, double delta) {
    for (int i = 0; i < frames; ++i) world_.RunFrame(delta);
  }
  // Steps until done() holds, at most maxFrames frames; answers whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames, double delta) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_.RunFrame(delta);
    }
    return done();
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000) { return StepUntil(done, maxFrames, delta_); }

  double defaultDelta() const { return delta_; }
  Runtime& world() { return world_; }

 private:
  Runtime& world_;
  double delta_;
};

}  // namespace engine
