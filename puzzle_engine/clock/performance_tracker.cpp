/*
 * Measures real time from construction to the first Dispose and logs it in milliseconds when it
 * exceeds the threshold.
 */
#include "puzzle_engine/clock/performance_tracker.h"

#include "engine/core/time.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"

PerformanceTracker::PerformanceTracker(std::string trackedName)
    : stopwatch(engine::Time::realtimeSinceStartupAsDouble()), name(std::move(trackedName)) {}

PerformanceTracker::~PerformanceTracker() { Dispose(); }

void PerformanceTracker::Dispose() {
  // The destructor calls Dispose again after an explicit call; the flag keeps that from logging
  // twice.
  if (disposed_) return;
  disposed_ = true;
  const double elapsed = (engine::Time::realtimeSinceStartupAsDouble() - stopwatch) * 1000.0;
  if (elapsed > kThresholdMilliseconds) engine::Log::Info(engine::Format("{0}: {1} ms", name, elapsed));
}
