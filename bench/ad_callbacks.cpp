// An ad-mediation report from the simulation's thread to its handling on the main thread:
// the listener copies it into the main thread's inbox, the frame's drain runs it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

#include "engine/runtime/log.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "foundation/threading/scheduler.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"

namespace {

// Times one failed ad load from the call that starts it to the closure that counts it. The
// simulated SDK calls OnFailedToLoad, which copies the report into a closure and posts it to the
// main thread. The benchmark loop is that main thread: it drains the queue until the shared
// counter catches up with the number of loads.
class PostingListener : public Drumvale::IQovListener {
 public:
  std::atomic<int> handled{0};
  void OnLoaded(const std::string&, Drumvale::AdType, const std::string&) override {}
  void OnFailedToLoad(const std::string& placement, Drumvale::AdType, const std::string& error) override {
    // Captures by value because the SDK's strings are only references here and the closure runs
    // later. The bare this holds because the benchmark owns the listener and waits out each load
    // before it ends.
    ThreadSafe::Scheduler::StartOnMainThread([this, placement, error] {
      benchmark::DoNotOptimize(placement.size() + error.size());
      handled.fetch_add(1, std::memory_order_relaxed);
    });
  }
  void OnFailedToShow(const std::string&, Drumvale::AdType, const std::string&) override {}
  void OnOpened(const std::string&, Drumvale::AdType) override {}
  void OnImpression(const std::string&, Drumvale::AdType) override {}
  void OnStateChanged(const std::string&, Drumvale::AdType, Drumvale::AdState) override {}
  void OnClosed(const std::string&, Drumvale::AdType) override {}
  void OnRewardedVideoCompleted(const std::string&, const Drumvale::Reward&) override {}
  void OnClicked(const std::string&, Drumvale::AdType) override {}
};

void BM_ReportFromWorkerHandledOnMainThread(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  Drumvale::AdsSimulationSettings settings;
  settings.fillDelay = {};
  settings.outcome = Drumvale::SimulatedOutcome::NoFill;  // every load reports once
  Drumvale::DesktopQovSdk sdk(settings);
  auto listener = std::make_shared<PostingListener>();
  sdk.Initialize("bench", listener);
  // A running total, never reset: after the third load the loop drains until handled reaches 3.
  int expected = 0;
  for (auto _ : state) {
    sdk.LoadRewardedVideo("Default Rewarded");
    ++expected;
    while (listener->handled.load(std::memory_order_relaxed) < expected) MainThreadComputationQueue::Drain();
  }
}
BENCHMARK(BM_ReportFromWorkerHandledOnMainThread);

}  // namespace

BENCHMARK_MAIN();
