#pragma once
// Sending a tracker's result, the launch measurement (from the launcher's creation to the
// splash's clean-up; sent even when a pause interrupted it) and the command form of a
// measurement (dropped when a pause made it invalid).
#include "foundation/commands/base_command.h"
#include "telemetry/performance/performance_tracker.h"
#include "telemetry/tracking/parameter_map.h"

class PerformanceTracking {
 public:
  static constexpr const char* CallName = "perf";
  static constexpr const char* LaunchOperation = "launch";
  static constexpr const char* FirstLaunchParameter = "first_launch";

  // "op", "param", then "dur" and "hft" in milliseconds and "at" in percent, each
  // rounded to the nearest integer, ties to even.
  static Zintu::Services::Tracking::ParameterMap Parameters(const PerformanceTrackerResult& result);
  static void TrackPerformance(const PerformanceTrackerResult& result);
};

// The launch tracker that the tracking service keeps.
class LaunchPerformanceTracker {
 public:
  // "launch" with "first_launch" when the previous client's data is still to be imported.
  void Setup(bool needsMigration);
  // When it runs: stops it, sends its result and forgets it.
  void Finish();
  bool IsRunning() const { return static_cast<bool>(tracker_); }

 private:
  engine::Ref<Utils::PerformanceTracker> tracker_;
};

class TrackPerformanceCommand : public BaseCommand {
 public:
  // Starts a tracker for the data (a dry run is tracked all the same).
  TrackPerformanceCommand& Start(PerformanceTrackerData data, bool dryRun = false);
  void Stop();

 private:
  engine::Ref<Utils::PerformanceTracker> tracker_;
};

GAME_TYPE_NAME(TrackPerformanceCommand, "TrackPerformanceCommand")
