#pragma once
// The queue library's POST client on the engine's HTTP client: a JSON body, the caller's
// headers, no 100-continue handshake. The routine yields 0 once per frame while the
// request runs; its last value is the status (0 when no answer came, a time-out too).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "telemetry/tracking_core/producer_strategy.h"
#include "telemetry/tracking_core/request_timeouts.h"

namespace engine {
class HttpClient;
class HttpRequest;
}

namespace Zintu::Services::TrackingCore::Networking {

// Sends the request with the time-outs on the client; the routine yields 0 once per frame
// while it runs and ends with the status (0 when no answer came), which onStatus sees
// first. A routine dropped unfinished aborts its request.
engine::RoutinePtr SendForStatus(std::shared_ptr<engine::HttpClient> client,
                                 std::shared_ptr<engine::HttpRequest> request, RequestTimeouts timeouts,
                                 std::function<void(int)> onStatus = {});

class LoomWebRequestClient final : public ISender {
 public:
  static constexpr const char* HEADER_SIGNATURE_CONFIG = "X-VYX-Config-Signature";
  static constexpr const char* HEADER_SIGNATURE_ALGO = "X-VYX-Config-Signature-Algo";
  static constexpr const char* HEADER_TIMESTAMP = "X-VYX-DATE";
  static constexpr const char* HEADER_SIGNATURE = "X-VYX-SIGNATURE";
  static constexpr const char* HEADER_VYX_ID = "X-VYX-ID";
  static constexpr const char* HEADER_ETAG = "ETag";
  static constexpr const char* HEADER_IF_NONE_MATCH = "If-None-Match";
  static constexpr const char* HEADER_IF_MATCH = "If-Match";
  static constexpr const char* HEADER_CONTENT_TYPE = "Content-Type";

  // A client attached to the current world.
  LoomWebRequestClient();
  explicit LoomWebRequestClient(std::shared_ptr<engine::HttpClient> client, RequestTimeouts timeouts = {});

  engine::RoutinePtr Post(const std::string& endpoint, std::vector<std::uint8_t> body,
                          const std::map<std::string, std::string>* headers) override;

 private:
  std::shared_ptr<engine::HttpClient> client_;
  RequestTimeouts timeouts_;
};

}  // namespace Zintu::Services::TrackingCore::Networking
