#pragma once
// One analytics GET on the engine's HTTP client, with the telemetry time-outs. The
// routine yields 0 once per frame while the request runs; its last value is the status
// (0 when no answer came, a time-out included).
#include <memory>
#include <string>

#include "telemetry/tracking_core/request_timeouts.h"
#include "engine/core/routine.h"

namespace engine {
class HttpClient;
}

namespace Zintu::Services::Tracking {

class TrackingLoomWebRequestReporter {
 public:
  TrackingLoomWebRequestReporter(std::shared_ptr<engine::HttpClient> client,
                                 TrackingCore::Networking::RequestTimeouts timeouts = {});
  engine::RoutinePtr Send(const std::string& url);

 private:
  std::shared_ptr<engine::HttpClient> client_;
  TrackingCore::Networking::RequestTimeouts timeouts_;
};

}  // namespace Zintu::Services::Tracking
