#pragma once
// An asynchronous operation that its owner completes (scene loads, resource loads, and any
// engine service that hands out a wait).
#include <algorithm>

#include "engine/core/yield_instruction.h"

namespace engine {

class PendingOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return done_ ? 1.f : progress_; }

  void SetProgress(float progress) { progress_ = std::clamp(progress, 0.f, 1.f); }
  void Complete() { done_ = true; }

 private:
  bool done_ = false;
  float progress_ = 0.f;
};

}  // namespace engine
