/*
 * Yields the reporter's send as a nested routine, then turns the last status it yielded into the
 * one bool that tells whether the address was delivered.
 */
#include "telemetry/tracking/tracking_consumer.h"

#include "engine/core/coroutine.h"

namespace Zintu::Services::Tracking {

engine::RoutinePtr TrackingConsumer::Consume(const std::string& url) {
  return [](engine::RoutinePtr send) -> engine::Coroutine {
    co_yield send;
    const int* code = send->Current().As<int>();
    co_yield static_cast<bool>(code && static_cast<std::int32_t>(*code) >= 200);
  }(_networking->Send(url))
                                      .Share();
}

}  // namespace Zintu::Services::Tracking
