/*
 * Checks the clock at each Update and starts a delivery pass once the interval is exceeded,
 * counting first from construction.
 */
#include "telemetry/tracking/periodic_sender.h"

#include "foundation/utilities/time.h"

namespace Zintu::Services::Tracking {

PeriodicSender::PeriodicSender(engine::TimeSpan interval, std::shared_ptr<ITrackingSender> sender, CoroutinesHost host)
    : _interval(interval), _sender(std::move(sender)), _coroutinesHost(std::move(host)), _lastUpdate(::Time::Now()) {}

void PeriodicSender::Update(float) {
  const engine::DateTime now = ::Time::Now();
  if (now - _lastUpdate <= _interval) return;
  // Set before asking the sender, so an empty queue also waits a full interval.
  _lastUpdate = now;
  _coroutinesHost.Start(_sender->ConsumeAll());
}

}  // namespace Zintu::Services::Tracking
