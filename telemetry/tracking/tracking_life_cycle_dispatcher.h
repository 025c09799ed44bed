#pragma once
// The kept-alive component on "TrackingLifeCycle" that forwards creation, start, every
// frame and pause to the analytics client's receivers. Receivers registered after the
// dispatcher woke (or started) are woken (and started) on the next frame, before their
// first update. The receiver lists are shared by all instances, as the client keeps one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "telemetry/tracking/life_cycle_receiver.h"

namespace Zintu::Services::Tracking {

class TrackingLifeCycleDispatcher final : public engine::Component {
 public:
  static constexpr const char* NodeName = "TrackingLifeCycle";

  static void AddReceiver(std::shared_ptr<ILifeCycleReceiver> receiver);
  static engine::Ref<TrackingLifeCycleDispatcher> Shared() { return shared_; }
  // Forgets every receiver (a fresh client; tests).
  static void ResetShared();
  static std::size_t ReceiverCount() { return receivers_.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  // The receivers' frame work is counting for analytics; only starting one changes more.
  bool updateWasIdle() const override { return !startedReceivers_; }
  void OnApplicationPause(bool paused) override;
  // A message target of another platform; nothing here.
  void iAdCallback(const std::string&) {}

  bool isAwake = false;
  bool isStarted = false;

 private:
  void WakeWaiting();
  void CheckAppLinks();

  static std::vector<std::shared_ptr<ILifeCycleReceiver>> receivers_;
  static std::vector<std::shared_ptr<ILifeCycleReceiver>> receiversToAwake_;
  static std::vector<std::shared_ptr<ILifeCycleReceiver>> receiversToStart_;
  static engine::Ref<TrackingLifeCycleDispatcher> shared_;
  bool startedReceivers_ = true;
};

}  // namespace Zintu::Services::Tracking
