#pragma once
// The service platform's sender on the engine's HTTP client. Send completes the headers,
// signs the request, runs one attempt and, when that attempt fails on the API host,
// one more on the fallback host with the same headers and signature; the answer's
// signature is then checked. After two counted failures every request goes to the
// fallback host directly, until the process ends.
//
// Certificates are always checked for https; plain http is refused unless the host is a
// loopback address (the test servers). Time-outs are the ConnectionMonitor's alone: the
// engine client gets none, which would end a transfer first as an unknown error.
// One sender lives for the process; the routines it hands out must not outlive it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "platform_client/requests/ivyx_networking.h"

struct VyxHosts {
  std::string api{VyxRequest::REQUEST_HOST_DEFAULT};
  std::string fallback{VyxRequest::REQUEST_HOST_IPV4};
  // Requests left on the default protocol take this one ("http" is refused unless the
  // host is a loopback one: the test servers).
  std::string protocol{VyxRequest::REQUEST_PROTOCOL_DEFAULT};
};

class VyxNetworkingLoomWebRequest : public IVyxNetworking {
 public:
  static constexpr std::string_view HEADER_VYX_ID = "X-VYX-ID";
  static constexpr std::string_view HEADER_CONTENT_TYPE = "Content-Type";
  static constexpr std::string_view HEADER_IF_MATCH = "If-Match";
  static constexpr std::string_view HEADER_IF_NONE_MATCH = "If-None-Match";
  static constexpr std::string_view HEADER_CLIENT_VERSION = "X-Client-Version";
  static constexpr std::string_view HEADER_SIGNATURE = "X-VYX-SIGNATURE";
  static constexpr std::string_view HEADER_TIMESTAMP = "X-VYX-DATE";
  static constexpr std::string_view HEADER_SIGNATURE_CONFIG = "X-VYX-Config-Signature";
  static constexpr std::string_view HEADER_SIGNATURE_ALGO = "X-VYX-Config-Signature-Algo";
  static constexpr std::int32_t MAX_ATTEMPTS_IPV6 = 2;
  static constexpr std::int32_t NO_TIMEOUT_SECONDS = 2147483647;

  VyxNetworkingLoomWebRequest(std::string vyxId, engine::HttpClient& client, VyxHosts hosts = {});

  VyxResponseRoutine Send(std::shared_ptr<VyxRequest> request) override;
  virtual std::shared_ptr<engine::HttpRequest> BuildRequest(const VyxRequest& request);
  virtual VyxResponseRoutine SendImpl(std::shared_ptr<VyxRequest> request);
  virtual std::shared_ptr<VyxResponse> BuildResponse(const engine::HttpRequest& request);

  // The response of an answer: status, body, every header, and the named header values
  // (looked up case-insensitively, taken verbatim).
  static std::shared_ptr<VyxResponse> ResponseFrom(int status, std::string body, engine::HttpHeaders headers);

  void NormalizeRequest(VyxRequest& request) const;
  // Raises VyxInvalidSignatureException for a signed request whose answer's signature is
  // missing or wrong.
  void ValidateResponseSignature(const VyxRequest& request, const VyxResponse& response) const;
  bool ShouldFallbackToIPv4() const { return _numErrorsIPV6 > 1; }

  std::int32_t FailureCount() const { return _numErrorsIPV6; }
  const VyxHosts& Hosts() const { return _hosts; }

  // Whether the host (with or without a port) names this machine.
  static bool IsLoopbackHost(std::string_view host);

 private:
  engine::Coroutine SendRoutine(std::shared_ptr<VyxRequest> request);
  engine::Coroutine AttemptRoutine(std::shared_ptr<VyxRequest> request);

  std::string _vyxId;
  engine::HttpClient& _client;
  VyxHosts _hosts;
  std::int32_t _numErrorsIPV6 = 0;
};
