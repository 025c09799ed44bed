/*
 * Builds one GET, logs its call name before sending and the bare status number afterwards, and
 * leaves the time-outs, the wait over frames and the abort of a dropped request to SendForStatus.
 */
#include "telemetry/tracking/tracking_loom_web_request_reporter.h"

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking/tracking_log.h"
#include "telemetry/tracking_core/loom_web_request_client.h"

namespace Zintu::Services::Tracking {

TrackingLoomWebRequestReporter::TrackingLoomWebRequestReporter(std::shared_ptr<engine::HttpClient> client,
                                                               TrackingCore::Networking::RequestTimeouts timeouts)
    : client_(std::move(client)), timeouts_(timeouts) {}

engine::RoutinePtr TrackingLoomWebRequestReporter::Send(const std::string& url) {
  Utilities::Log::Info("send " + TrackingLog::CallNameOf(url));
  Utilities::Log::Debug("send " + TrackingLog::Masked(url));
  auto request = engine::HttpRequest::Get(url);
  // The cap is 1 << 20 = 1,048,576 bytes. The body is not read here, as the status is what the
  // caller gets.
  request->SetMaxResponseBytes(std::size_t{1} << 20);
  return TrackingCore::Networking::SendForStatus(client_, std::move(request), timeouts_,
                                                 [](int code) { Utilities::Log::Info(std::to_string(code)); });
}

}  // namespace Zintu::Services::Tracking
