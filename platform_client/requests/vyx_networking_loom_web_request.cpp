/*
 * Sends a service request as a coroutine that the caller steps until it yields the response.
 * SendRoutine completes and signs the request once, then drives one attempt at a time through
 * SendImpl, passing the attempt's waiting steps on to the caller. Each attempt builds a fresh
 * engine request, polls it under a ConnectionMonitor and either throws or yields a response. Only
 * a response that came through is checked against the expected signature. The failure counter is
 * shared by all sends of this object and decides which host later requests start on.
 */
#include "platform_client/requests/vyx_networking_loom_web_request.h"

#include "engine/crypto/constant_time.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "foundation/device/bundle.h"
#include "foundation/utilities/log.h"
#include "platform_client/requests/connection_monitor.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_signing_handler.h"

namespace {

// A coroutine whose last value is the response, seen as a typed routine.
class ResponseRoutine final : public TypedRoutine<std::shared_ptr<VyxResponse>> {
 public:
  explicit ResponseRoutine(engine::Coroutine body) : _body(std::move(body)) {}
  bool MoveNext() override { return _body.MoveNext(); }
  const engine::Value& Current() const override { return _body.Current(); }
  // Null while the current value is not a response; SendRoutine uses this to tell a waiting step
  // from the attempt's result.
  std::shared_ptr<VyxResponse> TypedCurrent() const override {
    const auto* response = _body.Current().As<std::shared_ptr<VyxResponse>>();
    return response ? *response : nullptr;
  }

 private:
  engine::Coroutine _body;
};

// Aborts a transfer that is still running when its attempt ends early (a time-out, or the
// routine dropped by its owner).
struct AbortUnlessDone {
  std::shared_ptr<engine::HttpRequest> request;
  // Runs when an exception unwinds the attempt and also when a suspended coroutine is destroyed,
  // because the guard is a local of AttemptRoutine.
  ~AbortUnlessDone() {
    if (request && !request->isDone()) request->Abort();
  }
};

// Writes the method and URL only; headers and body are left out of the log.
void LogRequest(const VyxRequest& request) {
  if (!Utilities::Log::LogVyxRequest()) return;
  Utilities::Log::Info("VYX Request: " + std::string(HttpMethodName(request.Method)) + " " + request.Url());
}

// 200 is logged as "200 OK"; a status without a name shows its number twice, as in "599 599".
void LogResponse(const VyxResponse& response) {
  if (!Utilities::Log::LogVyxRequest()) return;
  std::string_view name = HttpStatusCodeName(response.StatusCode);
  Utilities::Log::Info("VYX Response: " + std::to_string(response.StatusCode) + " " +
                       (name.empty() ? std::to_string(response.StatusCode) : std::string(name)) +
                       "\nEtag: " + response.ETag().value_or("<none>"));
}

}  // namespace

VyxNetworkingLoomWebRequest::VyxNetworkingLoomWebRequest(std::string vyxId, engine::HttpClient& client, VyxHosts hosts)
    : _vyxId(std::move(vyxId)), _client(client), _hosts(std::move(hosts)) {}

// Not a coroutine itself, so a null request throws at the call and not at a later step.
VyxResponseRoutine VyxNetworkingLoomWebRequest::Send(std::shared_ptr<VyxRequest> request) {
  if (!request) throw engine::ArgumentNullException("request");
  return std::make_shared<ResponseRoutine>(SendRoutine(std::move(request)));
}

// The pointer is taken by value so that the coroutine's frame keeps the request alive between
// steps.
engine::Coroutine VyxNetworkingLoomWebRequest::SendRoutine(std::shared_ptr<VyxRequest> request) {
  // Must stay outside the loop: it uses Headers.Add, which throws on a name already present, so a
  // second pass would make the resend fail.
  NormalizeRequest(*request);
  std::shared_ptr<VyxResponse> response;
  for (int attempt = 0;; ++attempt) {
    std::exception_ptr error;
    VyxResponseRoutine routine = SendImpl(request);
    for (;;) {
      bool more = false;
      // Only the step itself is guarded. The error is kept as a pointer so that the choice between
      // resend and rethrow is made after the inner loop has ended.
      try {
        more = routine->MoveNext();
      } catch (...) {
        error = std::current_exception();
      }
      if (error || !more) break;
      if (routine->TypedCurrent()) continue;  // the attempt's result: it ends at the next step
      co_yield routine->Current();
    }
    if (!error) {
      // Relies on the routine still reporting its last value after it has finished.
      response = routine->TypedCurrent();
      break;
    }
    // One resend of this very request (headers and signature as they are) on the
    // fallback host, for failures of the attempt on the API host only.
    if (attempt > 0 || request->Host != _hosts.api) std::rethrow_exception(error);
    // Whatever the attempt threw counts, a 5xx answer as much as a time-out.
    ++_numErrorsIPV6;
    request->Host = _hosts.fallback;
  }
  // SendImpl can be overridden, and an override may finish without yielding a response.
  if (!response) throw engine::InvalidOperationException("The attempt ended without a response.");
  // Placed after the retry loop, so a wrong signature neither counts as a host failure nor causes
  // a resend.
  ValidateResponseSignature(*request, *response);
  co_yield engine::Value::Plain(response);
}

VyxResponseRoutine VyxNetworkingLoomWebRequest::SendImpl(std::shared_ptr<VyxRequest> request) {
  return std::make_shared<ResponseRoutine>(AttemptRoutine(std::move(request)));
}

engine::Coroutine VyxNetworkingLoomWebRequest::AttemptRoutine(std::shared_ptr<VyxRequest> request) {
  // BuildRequest reads Host anew, so the second attempt gets its own engine request with the
  // fallback URL.
  AbortUnlessDone http{BuildRequest(*request)};
  // 60 gives 60 seconds for both limits; 0 or -1 becomes NO_TIMEOUT_SECONDS.
  const double timeout = request->TimeoutInSeconds > 0 ? request->TimeoutInSeconds : NO_TIMEOUT_SECONDS;
  ConnectionMonitor monitor(http.request, http.request->url(), timeout, timeout);
  LogRequest(*request);
  _client.Send(http.request);
  while (!http.request->isDone()) {
    // A time-out thrown here leaves the coroutine, and the guard above then aborts the transfer.
    monitor.AssertLiveliness();
    co_yield nullptr;
  }
  const long status = http.request->responseCode();
  // The client's error matters only when no status arrived. Status 0 with a Success result and no
  // error text falls through to the server exception below.
  if (status <= 0 && (http.request->result() != engine::HttpResult::Success || !http.request->error().empty())) {
    std::string text = http.request->error();
    if (text.empty()) text = std::string(engine::HttpResultName(http.request->result()));
    throw VyxUnknownNetworkException(text);
  }
  // A 3xx or 4xx answer is an ordinary response for the caller to judge; 500 throws and can
  // therefore lead to the resend.
  if (status <= 0 || status >= 500) throw VyxServerException(static_cast<int>(status));
  auto response = BuildResponse(*http.request);
  LogResponse(*response);
  co_yield engine::Value::Plain(response);
}

std::shared_ptr<engine::HttpRequest> VyxNetworkingLoomWebRequest::BuildRequest(const VyxRequest& request) {
  // Checked on every attempt against the current host, so the fallback host is held to it too. The
  // protocol comparison is case-sensitive.
  if (request.Protocol != "https" && !(request.Protocol == "http" && IsLoopbackHost(request.Host)))
    throw engine::NotSupportedException(
        "Only https is used, and plain http only to loopback hosts: " + request.Protocol + "://" + request.Host);
  const std::string url = request.Url();
  const std::string body = request.Body.value_or(std::string());
  std::shared_ptr<engine::HttpRequest> http;
  switch (request.Method) {
    case HttpMethod::GET:
      http = engine::HttpRequest::Get(url);
      break;
    case HttpMethod::POST:
      // SendAsBytes is consulted for POST only; it chooses between a raw JSON body and PostForm.
      if (request.SendAsBytes) {
        http = engine::HttpRequest::Post(url, body, VyxSigningHandler::CONTENT_TYPE_JSON);
      } else {
        http = engine::HttpRequest::PostForm(url, body);
      }
      break;
    case HttpMethod::PUT:
      http = engine::HttpRequest::Put(url, body);
      break;
    case HttpMethod::DELETE:
      http = engine::HttpRequest::Delete(url);
      break;
    default:
      throw engine::NotSupportedException(
          engine::Format("Http Method {0} is not supported.", std::string(HttpMethodName(request.Method))));
  }
  for (const auto& [name, value] : request.Headers.Fields()) http->SetRequestHeader(name, value);
  // No redirect is followed: the transport would re-send the player's id and the signature
  // to wherever a Location points, past the https / loopback rule checked above. A 3xx
  // answer is the response.
  http->SetRedirectLimit(0);
  return http;
}

std::shared_ptr<VyxResponse> VyxNetworkingLoomWebRequest::BuildResponse(const engine::HttpRequest& request) {
  return ResponseFrom(static_cast<int>(request.responseCode()), request.body(), request.responseHeaders());
}

std::shared_ptr<VyxResponse> VyxNetworkingLoomWebRequest::ResponseFrom(int status, std::string body,
                                                                       engine::HttpHeaders headers) {
  auto response = std::make_shared<VyxResponse>(std::move(body), status);
  response->Headers = std::move(headers);
  // Reads from response->Headers because the headers parameter has just been moved from. A header
  // the answer lacks leaves its field empty.
  response->Signature = response->Headers.Get(HEADER_SIGNATURE);
  response->SignatureConfig = response->Headers.Get(HEADER_SIGNATURE_CONFIG);
  response->SignatureAlgo = response->Headers.Get(HEADER_SIGNATURE_ALGO);
  response->Timestamp = response->Headers.Get(HEADER_TIMESTAMP);
  response->ContentType = response->Headers.Get(HEADER_CONTENT_TYPE);
  return response;
}

void VyxNetworkingLoomWebRequest::NormalizeRequest(VyxRequest& request) const {
  // The id header needs a user context; a request without one goes out without it unless the
  // caller set it.
  if (!request.Headers.ContainsKey(HEADER_VYX_ID) && request.UserContext)
    request.Headers.Add(std::string(HEADER_VYX_ID), _vyxId);
  // A caller must not set Content-Type on a request with a body, since this Add would then throw.
  if (request.Body && !request.Body->empty())
    request.Headers.Add(std::string(HEADER_CONTENT_TYPE), std::string(VyxSigningHandler::CONTENT_TYPE_JSON));
  // Signing happens while Host still holds the value the request was built with; neither the
  // rewrites below nor the resend sign again.
  if (request.UseSignature) VyxSigningHandler::SignRequest(request, _vyxId);
  // A PUT becomes conditional on the stored version being unchanged, and a GET can be answered
  // with 304. Other methods ignore the ETag.
  if (request.ETag) {
    if (request.Method == HttpMethod::PUT) request.Headers.Add(std::string(HEADER_IF_MATCH), *request.ETag);
    if (request.Method == HttpMethod::GET) request.Headers.Add(std::string(HEADER_IF_NONE_MATCH), *request.ETag);
  }
  // Added to every request, so a second send of the same object throws here even if it has no body
  // and no signature.
  request.Headers.Add(std::string(HEADER_CLIENT_VERSION), Bundle::version());
  // Requests built for the default hosts go to the hosts this sender was given.
  if (request.Host == VyxRequest::REQUEST_HOST_DEFAULT) request.Host = _hosts.api;
  if (request.Host == VyxRequest::REQUEST_HOST_IPV4) request.Host = _hosts.fallback;
  // Must follow the mapping above, which turns the default host into _hosts.api. With one counted
  // failure the API host is kept; with two the request starts on the fallback.
  if (request.Host == _hosts.api && ShouldFallbackToIPv4()) request.Host = _hosts.fallback;
  // Replaces only the default value; a request explicitly set to "http" keeps it.
  if (request.Protocol == VyxRequest::REQUEST_PROTOCOL_DEFAULT) request.Protocol = _hosts.protocol;
}

// The expected value is computed from the user's password and this request's own signature, which
// ties the answer to the request it belongs to.
void VyxNetworkingLoomWebRequest::ValidateResponseSignature(const VyxRequest& request,
                                                            const VyxResponse& response) const {
  if (!request.UseSignature || !request.Signature || request.Signature->empty()) return;
  const std::string password = request.UserContext ? request.UserContext->GetPassword() : std::string();
  const std::string expected = VyxSigningHandler::BuildSignature(
      password, VyxSigningHandler::BuildSignedResponseString(response, *request.Signature));
  const std::string received = response.Signature.value_or(std::string());
  // A missing signature fails just like a wrong one. The constant-time comparison avoids revealing
  // through its duration how much of the value matched.
  if (received.empty() || !engine::crypto::ConstantTimeEquals(received, expected))
    throw VyxInvalidSignatureException(request.Path.value_or(std::string()), "", received);
}

// Compares whole names, case-sensitively: "localhost:8080" and "[::1]:8080" are accepted,
// "localhost.example" is not. A bare "::1" is refused, because its first colon is taken for the
// start of a port.
bool VyxNetworkingLoomWebRequest::IsLoopbackHost(std::string_view host) {
  std::string_view name = host;
  if (!name.empty() && name.front() == '[') {
    auto close = name.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view rest = name.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    // For "[::1]" close is 4, so three characters from index 1 give "::1".
    name = name.substr(1, close - 1);
    return name == "::1";
  }
  if (auto colon = name.find(':'); colon != std::string_view::npos) {
    std::string_view port = name.substr(colon + 1);
    // Only digits may follow the colon; otherwise "localhost:80@other", where the real host stands
    // after the @, would count as loopback. "localhost:" with no port is refused as well.
    if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    name = name.substr(0, colon);
  }
  return name == "localhost" || name == "127.0.0.1";
}
