#include "telemetry/tracking_core/loom_web_request_client.h"

#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"

namespace Zintu::Services::TrackingCore::Networking {

LoomWebRequestClient::LoomWebRequestClient() : LoomWebRequestClient(std::make_shared<engine::HttpClient>()) {}

LoomWebRequestClient::LoomWebRequestClient(std::shared_ptr<engine::HttpClient> client, RequestTimeouts timeouts)
    : client_(std::move(client)), timeouts_(timeouts) {}

engine::RoutinePtr LoomWebRequestClient::Post(const std::string& endpoint, std::vector<std::uint8_t> body,
                                              const std::map<std::string, std::string>* headers) {
  auto request = engine::HttpRequest::Post(endpoint, std::string(body.begin(), body.end()), "application/json");
  if (headers)
    for (const auto& [name, value] : *headers) request->SetRequestHeader(name, value);
  request->SetConnectTimeout(timeouts_.connectSeconds);
  request->SetTimeout(timeouts_.totalSeconds);
  return [](std::shared_ptr<engine::HttpClient> client,
            std::shared_ptr<engine::HttpRequest> request) -> engine::Coroutine {
    // The request is aborted when the routine is dropped unfinished.
    struct AbortUnlessDone {
      engine::HttpRequest& r;
      ~AbortUnlessDone() {
        if (!r.isDone()) r.Abort();
      }
    } guard{*request};
    client->Send(request);
    while (!request->isDone()) co_yield 0;
    co_yield static_cast<int>(request->responseCode());
  }(client_, std::move(request))
                                                         .Share();
}

}  // namespace Zintu::Services::TrackingCore::Networking
