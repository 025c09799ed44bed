#pragma once
// The game's frame loop: runs frames at the target frame rate on the monotonic clock,
// sleeping between them, until the application has quit (SIGINT and SIGTERM ask for an
// orderly quit) or a frame limit is reached.
#include <functional>

#include "engine/core/runtime.h"

namespace engine {

struct LoopOptions {
  long long maxFrames = -1;          // -1: until quit
  bool sleep = true;                 // false runs frames back to back
  double fixedDelta = 0;             // > 0: every frame simulates this many seconds (deterministic runs)
  bool handleSignals = true;
  std::function<void()> afterFrame;  // e.g. present the frame on a display
};

class RealTimeLoop {
 public:
  explicit RealTimeLoop(Runtime& world) : world_(world) {}
  // Answers the number of frames run.
  long long Run(const LoopOptions& options);
  // Whether SIGINT or SIGTERM arrived while a loop was running.
  static bool signalled();

 private:
  Runtime& world_;
};

}  // namespace engine
