#include "telemetry/tracking/tracking_loom_web_request_reporter.h"

#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking/tracking_log.h"

namespace Zintu::Services::Tracking {

TrackingLoomWebRequestReporter::TrackingLoomWebRequestReporter(std::shared_ptr<engine::HttpClient> client,
                                                               TrackingCore::Networking::RequestTimeouts timeouts)
    : client_(std::move(client)), timeouts_(timeouts) {}

engine::RoutinePtr TrackingLoomWebRequestReporter::Send(const std::string& url) {
  Utilities::Log::Info("send " + TrackingLog::CallNameOf(url));
  Utilities::Log::Debug("send " + TrackingLog::Masked(url));
  auto request = engine::HttpRequest::Get(url);
  request->SetConnectTimeout(timeouts_.connectSeconds);
  request->SetTimeout(timeouts_.totalSeconds);
  request->SetMaxResponseBytes(std::size_t{1} << 20);
  return [](std::shared_ptr<engine::HttpClient> client, std::shared_ptr<engine::HttpRequest> request) -> engine::Coroutine {
    struct AbortUnlessDone {
      engine::HttpRequest& r;
      ~AbortUnlessDone() {
        if (!r.isDone()) r.Abort();
      }
    } guard{*request};
    client->Send(request);
    while (!request->isDone()) co_yield 0;
    const int code = static_cast<int>(request->responseCode());
    Utilities::Log::Info(std::to_string(code));
    co_yield code;
  }(client_, std::move(request))
                                                         .Share();
}

}  // namespace Zintu::Services::Tracking
