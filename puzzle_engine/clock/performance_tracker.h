#pragma once
// Times a block of code in real time and logs it when it took more than 10 ms:
//   { PerformanceTracker tracker("Reshuffle"); ... tracker.Dispose(); }
// Dispose runs at most once; destruction disposes a tracker that was not disposed.
#include <string>

#include "puzzle_engine/kernel/idisposable.h"

class PerformanceTracker : public IDisposable {
 public:
  explicit PerformanceTracker(std::string name);
  ~PerformanceTracker() override;
  PerformanceTracker(const PerformanceTracker&) = delete;
  PerformanceTracker& operator=(const PerformanceTracker&) = delete;

  void Dispose() override;

  static constexpr double kThresholdMilliseconds = 10.0;

 private:
  double stopwatch;  // real-time start, seconds
  std::string name;
  bool disposed_ = false;
};
