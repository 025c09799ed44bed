#pragma once
// Starts a delivery pass whenever more than the interval (4 minutes) of local wall time
// has passed since the last one it started.
#include <memory>

#include "engine/runtime/date_time.h"
#include "telemetry/tracking/coroutines_host.h"
#include "telemetry/tracking/life_cycle_receiver.h"
#include "telemetry/tracking/tracking_sender.h"

namespace Zintu::Services::Tracking {

class PeriodicSender final : public ILifeCycleReceiver {
 public:
  PeriodicSender(engine::TimeSpan interval, std::shared_ptr<ITrackingSender> sender, CoroutinesHost host);
  void Awake() override {}
  void Start() override {}
  void Update(float deltaTime) override;
  void OnApplicationPause(bool) override {}

 private:
  engine::TimeSpan _interval;
  std::shared_ptr<ITrackingSender> _sender;
  CoroutinesHost _coroutinesHost;
  engine::DateTime _lastUpdate;
};

}  // namespace Zintu::Services::Tracking
