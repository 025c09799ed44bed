#include "engine/core/real_time_loop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/screen.h"

namespace engine {

namespace {
// Signals are process-wide; the handler only sets this flag.
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void OnQuitSignal(int) { g_signalled = 1; }

class SignalScope {
 public:
  explicit SignalScope(bool enabled) : enabled_(enabled) {
    if (!enabled_) return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~SignalScope() {
    if (!enabled_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  SignalScope(const SignalScope&) = delete;
  SignalScope& operator=(const SignalScope&) = delete;

 private:
  bool enabled_;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};
}  // namespace

bool RealTimeLoop::signalled() { return g_signalled != 0; }

long long RealTimeLoop::Run(const LoopOptions& options) {
  using clock = std::chrono::steady_clock;
  g_signalled = 0;
  SignalScope signals(options.handleSignals);
  long long frames = 0;
  long long idleFrames = 0;  // idle frames in a row
  auto frameRate = [] {
    int fps = Application::targetFrameRate();
    return fps > 0 ? fps : Screen::refreshRate();
  };
  auto last = clock::now() - std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / frameRate()));
  while (!world_.application().quitDone && (options.maxFrames < 0 || frames < options.maxFrames)) {
    if (g_signalled && !world_.application().quitRequested) world_.RequestQuit();
    if (world_.application().quitDone) break;
    const auto start = clock::now();
    double delta = std::chrono::duration<double>(start - last).count();
    last = start;
    delta = options.fixedDelta > 0 ? options.fixedDelta
                                   : std::min(delta, static_cast<double>(world_.time().maximumDeltaTime));
    world_.RunFrame(delta);
    ++frames;
    if (options.afterFrame) options.afterFrame();
    idleFrames = options.frameWasIdle && options.frameWasIdle() ? idleFrames + 1 : 0;
    if (options.sleep) {
      auto after = [start](double seconds) {
        return start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
      };
      const auto next = after(1.0 / frameRate());
      std::this_thread::sleep_until(next);
      const auto& app = world_.application();
      int slowRate = 0;
      if (options.backgroundFrameRate > 0 && (app.paused || !app.focused))
        slowRate = options.backgroundFrameRate;
      else if (options.idleFrameRate > 0 && idleFrames >= options.idleFramesBeforeThrottle)
        slowRate = options.idleFrameRate;
      if (slowRate > 0 && slowRate < frameRate() && !app.quitRequested) {
        // Throttled: at most the normal rate even when input keeps arriving, and no faster
        // than the slow rate when nothing does.
        const auto wakeAt = after(1.0 / slowRate);
        if (options.waitForEvents) {
          const double left = std::chrono::duration<double>(wakeAt - clock::now()).count();
          if (left > 0) options.waitForEvents(left);
        } else {
          std::this_thread::sleep_until(wakeAt);
        }
      }
    }
  }
  if (g_signalled && !world_.application().quitDone) world_.RequestQuit();
  return frames;
}

}  // namespace engine
