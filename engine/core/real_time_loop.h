#pragma once
// The game's frame loop: runs frames at the target frame rate on the monotonic clock,
// sleeping between them, until the application has quit (SIGINT and SIGTERM ask for an
// orderly quit and cut any sleep short) or a frame limit is reached. While the application is paused (minimised)
// or has lost focus it runs only a few frames a second; once nothing has changed on the
// screen for a while (idle) it sleeps until a timer is due. A display back-end can let
// input wake such a throttled wait early. Nothing busy-waits.
#include <functional>

#include "engine/core/runtime.h"

namespace engine {

struct LoopOptions {
  long long maxFrames = -1;          // -1: until quit
  bool sleep = true;                 // false runs frames back to back
  double fixedDelta = 0;             // > 0: every frame simulates this many seconds (deterministic runs)
  bool handleSignals = true;
  std::function<void()> afterFrame;  // e.g. present the frame on a display
  // Frames per second while paused or unfocused; 0 or less keeps the normal rate.
  int backgroundFrameRate = 4;
  // Once idleFramesBeforeThrottle frames in a row were idle, the loop sleeps until
  // something is due (secondsUntilDue), at most longestIdleWait, and runs idle frames no
  // faster than idleFrameRate (a ceiling: what polls every frame is looked at that often).
  // 0 or less keeps the normal rate. Input wakes the wait at once.
  int idleFrameRate = 0;
  int idleFramesBeforeThrottle = 30;
  // Seconds until something changes the screen by itself (Runtime::SecondsUntilDue); null:
  // idle frames come at idleFrameRate.
  std::function<double()> secondsUntilDue;
  // What cannot say when it is due (work handed over by other threads, a countdown in an
  // Update) is looked at this often.
  double longestIdleWait = 0.25;
  // Whether the frame just run (after afterFrame) changed nothing on the screen and saw no
  // input; null: no frame is idle.
  std::function<bool()> frameWasIdle;
  // Waits at most the given seconds, returning early when the platform has input for the
  // game (a window event, a key). Used only for throttled waits; null sleeps the whole time.
  std::function<void(double seconds)> waitForEvents;
  // Ends a waitForEvents in progress; called from another thread when SIGINT or SIGTERM
  // arrives, so that the quit does not wait for the wait's end.
  std::function<void()> wakeWait;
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
