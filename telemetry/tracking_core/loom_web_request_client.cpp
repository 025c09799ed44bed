/*
 * Wraps an HTTP request in a routine that is polled frame by frame until the request is done. Post
 * only builds the JSON request with its headers and hands it to SendForStatus.
 */
#include "telemetry/tracking_core/loom_web_request_client.h"

#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"

namespace Zintu::Services::TrackingCore::Networking {

LoomWebRequestClient::LoomWebRequestClient() : LoomWebRequestClient(std::make_shared<engine::HttpClient>()) {}

LoomWebRequestClient::LoomWebRequestClient(std::shared_ptr<engine::HttpClient> client, RequestTimeouts timeouts)
    : client_(std::move(client)), timeouts_(timeouts) {}

engine::RoutinePtr SendForStatus(std::shared_ptr<engine::HttpClient> client,
                                 std::shared_ptr<engine::HttpRequest> request, RequestTimeouts timeouts,
                                 std::function<void(int)> onStatus) {
  request->SetConnectTimeout(timeouts.connectSeconds);
  request->SetTimeout(timeouts.totalSeconds);
  // Everything is passed as a parameter, not captured: a coroutine keeps its parameters in its own
  // frame, while captures would die with the temporary lambda.
  return [](std::shared_ptr<engine::HttpClient> client, std::shared_ptr<engine::HttpRequest> request,
            std::function<void(int)> onStatus) -> engine::Coroutine {
    // Its destructor also runs when the suspended routine is destroyed, which is how a dropped
    // routine aborts its request. After a normal end isDone is true and nothing happens.
    struct AbortUnlessDone {
      engine::HttpRequest& r;
      ~AbortUnlessDone() {
        if (!r.isDone()) r.Abort();
      }
    } guard{*request};
    client->Send(request);
    while (!request->isDone()) co_yield 0;
    const int code = static_cast<int>(request->responseCode());
    if (onStatus) onStatus(code);
    co_yield code;
  }(std::move(client), std::move(request), std::move(onStatus))
                                                                  .Share();
}

engine::RoutinePtr LoomWebRequestClient::Post(const std::string& endpoint, std::vector<std::uint8_t> body,
                                              const std::map<std::string, std::string>* headers) {
  // The iterator range keeps zero bytes inside the body.
  auto request = engine::HttpRequest::Post(endpoint, std::string(body.begin(), body.end()), "application/json");
  if (headers)
    for (const auto& [name, value] : *headers) request->SetRequestHeader(name, value);
  return SendForStatus(client_, std::move(request), timeouts_);
}

}  // namespace Zintu::Services::TrackingCore::Networking
