/*
 * Holds a request's set-up and later its outcome, with sent_ and done_ marking how far it has
 * come. The setters store checked or clamped values and throw once sent_ is true. Finish ends the
 * request: it takes the answer out of the transfer, frees the transfer and lets go of the client.
 * Abort calls Finish itself while no client is attached and otherwise leaves the work to the
 * client.
 */
#include "engine/net/http_request.h"

#include <algorithm>
#include <cmath>

#include "engine/net/http_client.h"
#include "engine/net/http_transfer.h"
#include "engine/net/url_escape.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {
bool IsTokenChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // The view leaves out the literal's terminator, so a NUL character is refused as well.
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}
bool IsToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsTokenChar); }

// NaN and infinity become 0 like negative values, so they mean no time-out; 2.5 passes unchanged.
double SecondsOrNone(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

std::string_view HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::InProgress: return "InProgress";
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    case HttpResult::Aborted: return "Aborted";
  }
  return "Unknown";
}

// Public because make_shared must reach it, while Token is a private type that outside code cannot
// name. The check reads method_, as the parameter has already been moved from.
HttpRequest::HttpRequest(Token, std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {
  if (!IsToken(method_)) throw ArgumentException("The HTTP method must be a token.", "method");
}

// Defined here, where http_transfer.h is included: destroying the unique_ptr needs the complete
// HttpTransfer, which the header only declares.
HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string method, std::string url) {
  return std::make_shared<HttpRequest>(Token{}, std::move(method), std::move(url));
}
std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) { return Create("GET", std::move(url)); }
std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url) { return Create("HEAD", std::move(url)); }
std::shared_ptr<HttpRequest> HttpRequest::Delete(std::string url) { return Create("DELETE", std::move(url)); }

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::string_view contentType) {
  auto request = Create("POST", std::move(url));
  request->SetBody(std::move(body), contentType);
  return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, std::string_view formText) {
  return Post(std::move(url), UrlEscape(formText), "application/x-www-form-urlencoded");
}

std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body, std::string_view contentType) {
  auto request = Create("PUT", std::move(url));
  request->SetBody(std::move(body), contentType);
  return request;
}

void HttpRequest::RequireNotSent() const {
  if (sent_) throw InvalidOperationException("The request has already been sent.");
}

void HttpRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  RequireNotSent();
  if (!IsToken(name)) throw ArgumentException("A header name must be a token.", "name");
  // The explicit length 3 keeps the NUL in the search set; a view built from the bare literal
  // would stop before it.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw ArgumentException("A header value must not contain line breaks.", "value");
  requestHeaders_.Set(name, std::string(value));
}

void HttpRequest::SetBody(std::string body, std::string_view contentType) {
  RequireNotSent();
  requestBody_ = std::move(body);
  // An empty contentType leaves an earlier Content-Type header in place. The body is already
  // stored when an invalid type throws here.
  if (!contentType.empty()) SetRequestHeader("Content-Type", contentType);
}

void HttpRequest::SetTimeout(double seconds) {
  RequireNotSent();
  timeout_ = SecondsOrNone(seconds);
}

void HttpRequest::SetConnectTimeout(double seconds) {
  RequireNotSent();
  connectTimeout_ = SecondsOrNone(seconds);
}

void HttpRequest::SetStallTimeout(double seconds) {
  RequireNotSent();
  stallTimeout_ = SecondsOrNone(seconds);
}

void HttpRequest::SetMaxResponseBytes(std::size_t bytes) {
  RequireNotSent();
  maxResponseBytes_ = bytes;
}

void HttpRequest::SetRedirectLimit(int limit) {
  RequireNotSent();
  // A negative limit counts as 0, so no redirect is followed.
  redirectLimit_ = std::max(limit, 0);
}

void HttpRequest::SetProgressCallback(std::function<void(const HttpRequest&)> callback) {
  RequireNotSent();
  onProgress_ = std::move(callback);
}

void HttpRequest::SetCompletedCallback(std::function<void(HttpRequest&)> callback) {
  RequireNotSent();
  onCompleted_ = std::move(callback);
}

void HttpRequest::Abort() {
  if (done_) return;
  if (client_ != nullptr) {
    client_->Cancel(*this);
    return;
  }
  // Not attached to a client: marking the request as sent makes every later setter throw, and no
  // completion callback is run from here.
  sent_ = true;
  Finish(HttpResult::Aborted, 0, "Request aborted");
}

// Records the outcome without running callbacks. It also works without a transfer, as when an
// unsent request is aborted; headers and body then stay empty.
void HttpRequest::Finish(HttpResult result, long code, std::string error) {
  result_ = result;
  responseCode_ = code;
  error_ = std::move(error);
  if (transfer_) {
    // The answer has to be moved out before the reset below destroys the transfer that owns it.
    if (result == HttpResult::Success || result == HttpResult::ProtocolError) {
      responseHeaders_ = std::move(transfer_->headers);
      body_ = std::move(transfer_->body);
    }
    transfer_.reset();
  }
  client_ = nullptr;
  done_ = true;
}

float HttpRequest::uploadProgress() const {
  // Done counts as complete whatever the result, so a failed or aborted request also reports 1.
  if (done_) return 1.f;
  if (progress_.uploadTotalBytes == 0) return 0.f;
  // Both counts become floats before dividing, as 50 of 200 would be 0 in integers instead of
  // 0.25. The cap holds the result at 1 should the count pass the total.
  return std::min(1.f, static_cast<float>(progress_.uploadedBytes) / static_cast<float>(progress_.uploadTotalBytes));
}

float HttpRequest::downloadProgress() const {
  if (done_) return 1.f;
  if (progress_.downloadTotalBytes == 0) return 0.f;
  return std::min(1.f,
                  static_cast<float>(progress_.downloadedBytes) / static_cast<float>(progress_.downloadTotalBytes));
}

}  // namespace engine
