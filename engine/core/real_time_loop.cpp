#include "engine/core/real_time_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/screen.h"

namespace engine {

namespace {
// Signals are process-wide; the handler only sets this flag and writes to the wake pipe,
// so that a wait in progress ends at once.
volatile std::sig_atomic_t g_signalled = 0;
volatile int g_wakeFd = -1;

extern "C" void OnQuitSignal(int) {
  g_signalled = 1;
  const int saved = errno;
  if (g_wakeFd >= 0) {
    const ssize_t written = write(g_wakeFd, "q", 1);  // a full pipe is already awake
    (void)written;
  }
  errno = saved;
}

class SignalScope {
 public:
  SignalScope(bool enabled, std::function<void()> wakeWait) : enabled_(enabled) {
    if (!enabled_) return;
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) g_wakeFd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    // A wait inside the platform (the window's event wait) cannot see the pipe: a watcher
    // wakes it when a signal comes.
    if (wakeWait && pipe_[0] >= 0)
      watcher_ = std::thread([this, wakeWait = std::move(wakeWait)] {
        if (WaitReadable(pipe_[0], -1) && !stopping_) wakeWait();
      });
  }
  ~SignalScope() {
    if (!enabled_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    g_wakeFd = -1;
    if (watcher_.joinable()) {
      stopping_ = true;
      const ssize_t written = write(pipe_[1], "s", 1);
      (void)written;
      watcher_.join();
    }
    for (int fd : pipe_)
      if (fd >= 0) close(fd);
  }
  SignalScope(const SignalScope&) = delete;
  SignalScope& operator=(const SignalScope&) = delete;

  // Sleeps until the time, or less when a quit signal arrives.
  template <class TimePoint>
  void SleepUntil(TimePoint until) const {
    using clock = std::chrono::steady_clock;
    while (!g_signalled) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - clock::now()).count();
      if (left <= 0) return;
      if (pipe_[0] < 0) {
        std::this_thread::sleep_until(until);
        return;
      }
      WaitReadable(pipe_[0], static_cast<int>((left + 999) / 1000));
    }
  }

 private:
  static bool WaitReadable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) > 0;
  }

  bool enabled_;
  int pipe_[2] = {-1, -1};
  std::atomic<bool> stopping_ = false;
  std::thread watcher_;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};
}  // namespace

bool RealTimeLoop::signalled() { return g_signalled != 0; }

long long RealTimeLoop::Run(const LoopOptions& options) {
  using clock = std::chrono::steady_clock;
  g_signalled = 0;
  SignalScope signals(options.handleSignals, options.waitForEvents ? options.wakeWait : nullptr);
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
      signals.SleepUntil(next);
      const auto& app = world_.application();
      double slowFrame = 0;  // seconds from the frame's start to the next, when throttled
      if (options.backgroundFrameRate > 0 && (app.paused || !app.focused)) {
        slowFrame = 1.0 / options.backgroundFrameRate;
      } else if (options.idleFrameRate > 0 && idleFrames >= options.idleFramesBeforeThrottle) {
        slowFrame = 1.0 / options.idleFrameRate;
        if (options.secondsUntilDue) {
          const double due = std::chrono::duration<double>(clock::now() - start).count() + options.secondsUntilDue();
          slowFrame = std::clamp(due, slowFrame, std::max(slowFrame, options.longestIdleWait));
        }
      }
      if (slowFrame > 1.0 / frameRate() && !app.quitRequested) {
        // Throttled: at most the normal rate even when input keeps arriving, and no faster
        // than the slow rate when nothing does.
        const auto wakeAt = after(slowFrame);
        if (options.waitForEvents) {
          const double left = std::chrono::duration<double>(wakeAt - clock::now()).count();
          if (left > 0 && !g_signalled) options.waitForEvents(left);
        } else {
          signals.SleepUntil(wakeAt);
        }
      }
    }
  }
  if (g_signalled && !world_.application().quitDone) world_.RequestQuit();
  return frames;
}

}  // namespace engine
