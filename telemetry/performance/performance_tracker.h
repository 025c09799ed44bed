#pragma once
// How smooth an operation ran: a tracker samples the unscaled duration of every frame from
// its start until it is stopped; its result (total duration, longest frame, share of
// frames slower than the threshold) goes to analytics as "perf". Trackers live on the
// scene node "PerformanceTrackers", kept across scene loads; several may run at once.
// A pause or resume of the app marks a tracker invalid.
#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

struct PerformanceTrackerData {
  std::string operation = "not set";
  std::string parameter;
  float threshold = 0.1f;  // seconds; a frame is slow above it

  static PerformanceTrackerData WithParameter(std::string operation, std::string parameter);
};

struct PerformanceTrackerResult {
  PerformanceTrackerData data;
  bool wasInvalid = false;
  float duration = 0;             // seconds
  float highestFrameTime = 0;     // seconds
  float aboveThresholdRatio = 0;  // 0 to 1; 0 when no frame was sampled

  void WriteToLog() const {}
};

namespace Utils {

class PerformanceTracker : public engine::Component {
 public:
  static constexpr const char* SharedSceneNodeName = "PerformanceTrackers";

  // A new tracker on the shared node (made when missing); it starts at the current UTC time.
  static engine::Ref<PerformanceTracker> Run(PerformanceTrackerData data);
  // The result up to now; the tracker is destroyed.
  PerformanceTrackerResult StopTracker();

  // One frame of the given unscaled length (the per-frame hook feeds it).
  void Sample(float unscaledFrameSeconds);

  void Update() override;
  bool updateWasIdle() const override { return true; }  // it only measures frames
  void OnApplicationPause(bool paused) override;

  PerformanceTrackerData data;

 private:
  std::int32_t _totalFrames = 0;
  std::int32_t _framesAboveThreshold = 0;
  float _highestFrameTime = 0;
  engine::SystemTime _timeStarted{};
  bool _wasInvalid = false;

  static engine::Ref<engine::GameObject>& SharedSceneNode();
};

}  // namespace Utils
