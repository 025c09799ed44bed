// The popup queue's choice over the thirteen providers of the main menu when none can
// show: asked at every return to the menu and after every synchronisation. It must not
// allocate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "meta/popup_queue/pending_notifications.h"

namespace {

// HasNotification is false for every instance, so each provider is turned down and nothing is ever
// queued. The two fields let the benchmark vary the other answers a provider gives.
struct Idle final : NotificationProvider {
  std::optional<Cooldowns::Type> cooldown;
  bool mandatory = false;
  std::optional<Cooldowns::Type> CooldownType() const override { return cooldown; }
  bool IsMandatory() const override { return mandatory; }
  std::string TrackingPopupName() const override { return "idle"; }
  bool HasNotification() override { return false; }
  std::string TypeName() const override { return "Idle"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions&) override { return nullptr; }
};

void BM_ChooseNoneShowable(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  // Clears stored preferences before the cooldowns are initialized, so no values left by an
  // earlier run are there to be read.
  engine::PlayerPrefs::Instance().DeleteAll();
  auto cooldowns = std::make_shared<Cooldowns>();
  cooldowns->Initialize();
  // The lambda captures cooldowns by reference. That local is declared before queue, so it
  // outlives it here.
  auto queue = std::make_shared<PendingNotifications>([&] {
    PendingNotifications::Providers providers;
    for (int i = 0; i < 13; ++i) {
      auto provider = std::make_shared<Idle>();
      provider->mandatory = i < 3;
      // Providers 0 to 2 are mandatory and odd ones get a cooldown type: 1, 3, 5, 7, 9, 11 become
      // types 1, 3, 5, 1, 3, 5. Provider 1 is therefore both, and even ones have no type.
      if (i % 2 == 1) provider->cooldown = static_cast<Cooldowns::Type>(i % 6);
      provider->_cooldowns = cooldowns;
      providers.push_back(provider);
    }
    return providers;
  });
  queue->PlayedRounds = [] { return 0; };
  queue->Initialize();
  // One choice runs before the counter is read, so allocations made only on the first call are
  // left out.
  benchmark::DoNotOptimize(queue->ChooseNotifications().size());
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(queue->ChooseNotifications().size());
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double n = static_cast<double>(state.iterations());
  // With the fixed 100,000 iterations, 0.1 s elapsed would read as 1 us per choice.
  state.counters["us_per_choice"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters["allocs_per_choice"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_ChooseNoneShowable)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
