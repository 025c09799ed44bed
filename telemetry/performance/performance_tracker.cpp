/*
 * Measures frames through a component per measurement, all attached to one shared scene node. Run
 * creates the component and notes the start time, Update feeds each frame to Sample, and
 * StopTracker turns the totals into a result and destroys the component.
 */
#include "telemetry/performance/performance_tracker.h"

#include <chrono>

#include "engine/core/time.h"

PerformanceTrackerData PerformanceTrackerData::WithParameter(std::string operation, std::string parameter) {
  PerformanceTrackerData data;
  data.operation = std::move(operation);
  data.parameter = std::move(parameter);
  return data;
}

namespace Utils {

engine::Ref<engine::GameObject>& PerformanceTracker::SharedSceneNode() {
  static engine::Ref<engine::GameObject> node;
  return node;
}

engine::Ref<PerformanceTracker> PerformanceTracker::Run(PerformanceTrackerData data) {
  auto& node = SharedSceneNode();
  if (!node) {
    node = engine::GameObject::Create(SharedSceneNodeName);
    engine::Object::DontDestroyOnLoad(node.Get());
  }
  auto tracker = node->AddComponent<PerformanceTracker>();
  // The data arrives only after the component is added, so until this line the tracker holds the
  // default names and threshold.
  tracker->data = std::move(data);
  tracker->_timeStarted = engine::Clock::UtcNow();
  return tracker;
}

void PerformanceTracker::Sample(float unscaledFrameSeconds) {
  if (unscaledFrameSeconds > _highestFrameTime) _highestFrameTime = unscaledFrameSeconds;
  // The comparison is strict. With a threshold of 0.1, frames of 0.05, 0.1 and 0.25 seconds count
  // one slow frame out of three, a ratio of about 0.33.
  if (unscaledFrameSeconds > data.threshold) ++_framesAboveThreshold;
  ++_totalFrames;
}

void PerformanceTracker::Update() { Sample(engine::Time::unscaledDeltaTime()); }

// The flag is set on pause and on resume alike and is never cleared.
void PerformanceTracker::OnApplicationPause(bool) { _wasInvalid = true; }

PerformanceTrackerResult PerformanceTracker::StopTracker() {
  PerformanceTrackerResult result;
  result.data = data;
  result.wasInvalid = _wasInvalid;
  result.duration = std::chrono::duration<float>(engine::Clock::UtcNow() - _timeStarted).count();
  result.highestFrameTime = _highestFrameTime;
  result.aboveThresholdRatio =
      _totalFrames == 0 ? 0.f : static_cast<float>(_framesAboveThreshold) / static_cast<float>(_totalFrames);
  // The result holds copies, so it outlives the component; callers drop their reference after this
  // call.
  engine::Object::Destroy(this);
  return result;
}

}  // namespace Utils
