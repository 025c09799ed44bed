/*
 * Converts a tracker's result into the "perf" event and wraps two ways of measuring. Both the
 * launch tracker and the command hold one running tracker, and stopping without one does nothing.
 * They differ after a pause: the launch result is still sent, the command's is not.
 */
#include "telemetry/performance/performance_tracking.h"

#include "engine/runtime/rounding.h"
#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::Tracking;

ParameterMap PerformanceTracking::Parameters(const PerformanceTrackerResult& result) {
  const float durationMs = result.duration * 1000.0f;
  const float highestMs = result.highestFrameTime * 1000.0f;
  const float percent = result.aboveThresholdRatio * 100.0f;
  // For example, 2.5 seconds gives "dur" 2500, a longest frame of 0.25 seconds gives "hft" 250,
  // and a ratio of 0.125 is 12.5 percent, which rounds to the even 12.
  return ParameterMap{{"op", result.data.operation},
                      {"param", result.data.parameter},
                      {"dur", engine::RoundHalfEvenToInt32(durationMs)},
                      {"hft", engine::RoundHalfEvenToInt32(highestMs)},
                      {"at", engine::RoundHalfEvenToInt32(percent)}};
}

void PerformanceTracking::TrackPerformance(const PerformanceTrackerResult& result) {
  if (!Tracking::IsInitialized()) return;
  Tracking::Track(CallName, Parameters(result));
}

void LaunchPerformanceTracker::Setup(bool needsMigration) {
  // A repeated call keeps the running measurement and its start time.
  if (tracker_) return;
  tracker_ = Utils::PerformanceTracker::Run(
      PerformanceTrackerData::WithParameter(PerformanceTracking::LaunchOperation,
                                            needsMigration ? PerformanceTracking::FirstLaunchParameter : ""));
}

void LaunchPerformanceTracker::Finish() {
  if (!tracker_) return;
  auto result = tracker_->StopTracker();
  // Clearing the reference makes a second Finish do nothing and allows a new Setup.
  tracker_ = nullptr;
  PerformanceTracking::TrackPerformance(result);
}

TrackPerformanceCommand& TrackPerformanceCommand::Start(PerformanceTrackerData data, bool /*dryRun*/) {
  tracker_ = Utils::PerformanceTracker::Run(std::move(data));
  return *this;
}

void TrackPerformanceCommand::Stop() {
  if (!tracker_) return;
  auto result = tracker_->StopTracker();
  tracker_ = nullptr;
  // The tracker is stopped even when its result is invalid, because StopTracker is also what
  // removes the component from the shared node.
  if (!result.wasInvalid) PerformanceTracking::TrackPerformance(result);
}
