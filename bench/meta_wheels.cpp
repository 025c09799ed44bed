// One frame of a wheel's physics and pointer while it runs free: a wheel flicked by hand
// every 40 frames and left to slow down, the pointer tilting and snapping at the borders
// it passes. Goal: under 2 µs a frame, no heap allocation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "meta/wheels/spinning_wheel_controller.h"

namespace {

void BM_FreeRunningWheelFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::TestWorld world;
  auto object = engine::GameObject::Create("Wheel");
  auto& wheel = *object->AddComponent<SpinningWheelController>();
  wheel.MakeSnapper();
  wheel.SetInteractable(true);
  const float dt = 1.f / 60.f;
  int frame = 0;
  auto step = [&] {
    if (frame % 40 == 0) {
      // A one-frame drag of 12 degrees: about 720 degrees a second when let go.
      wheel.StartWheelDrag({100.f, 0.f});
      wheel.UpdateWheelDrag({100.f * std::cos(0.2094f), 100.f * std::sin(0.2094f)});
      wheel.UpdateWheelPhysics(dt);
      wheel.StopWheelDrag();
    } else {
      wheel.UpdateWheelPhysics(dt);
    }
    ++frame;
  };
  for (int i = 0; i < 400; ++i) step();
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double n = static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(wheel.WheelAngle());
  state.counters["us_per_frame"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["ticks"] = static_cast<double>(wheel.snapper()->ticks());
}
BENCHMARK(BM_FreeRunningWheelFrame)->Iterations(200000);

}  // namespace

BENCHMARK_MAIN();
