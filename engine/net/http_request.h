#pragma once
// One HTTP request and, once it is done, its answer. Made by the factory functions,
// set up, then handed to an HttpClient, which moves it forward in HttpClient::Poll on
// the main thread. It is an AsyncOperation, so a routine can yield it and resume when
// it is done.
//
//   auto request = HttpRequest::Post(url, body, "application/json");
//   request->SetTimeout(3);
//   client.Send(request);
//   co_yield request;
//   if (request->result() == HttpResult::Success) Use(request->body());
//
// A failed transfer (connection error, limit exceeded, abort) never exposes a partial
// answer: its status is 0 and its headers and body are empty.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/yield_instruction.h"
#include "engine/net/http_headers.h"
#include "engine/net/http_progress.h"
#include "engine/net/http_result.h"

namespace engine {

class HttpClient;
struct HttpTransfer;

class HttpRequest final : public AsyncOperation {
  struct Token {};

 public:
  static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{32} << 20;
  static constexpr int kDefaultRedirectLimit = 32;

  // Any method token ("GET", "POST", "PUT", "DELETE", "HEAD", "PATCH", ...).
  static std::shared_ptr<HttpRequest> Create(std::string method, std::string url);
  static std::shared_ptr<HttpRequest> Get(std::string url);
  static std::shared_ptr<HttpRequest> Head(std::string url);
  static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType);
  // The text percent-escaped as one form body ("application/x-www-form-urlencoded").
  static std::shared_ptr<HttpRequest> PostForm(std::string url, std::string_view formText);
  static std::shared_ptr<HttpRequest> Put(std::string url, std::string body, std::string_view contentType = {});
  static std::shared_ptr<HttpRequest> Delete(std::string url);

  HttpRequest(Token, std::string method, std::string url);
  ~HttpRequest() override;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Set-up; each throws InvalidOperationException once the request has been sent.
  // A header replaces an earlier one of the same name; names must be tokens and values
  // must not hold line breaks (ArgumentException), so nothing can be smuggled in.
  void SetRequestHeader(std::string_view name, std::string_view value);
  // Raw bytes sent as they are. A body without a Content-Type header is sent as
  // "application/octet-stream"; contentType, when given, sets that header.
  void SetBody(std::string body, std::string_view contentType = {});
  // Seconds; 0 or less means none. The total time-out covers the whole exchange, the
  // connect time-out the connection (and TLS handshake) alone.
  void SetTimeout(double seconds);
  void SetConnectTimeout(double seconds);
  // Seconds without a single byte moving (connecting included) after which the transfer
  // is aborted as a time-out; 0 or less means none. Unlike the total time-out it never
  // cuts a slow but moving download. Counted in whole seconds (rounded up); not applied
  // to file addresses.
  void SetStallTimeout(double seconds);
  // The largest body taken in; a larger answer fails with DataProcessingError.
  void SetMaxResponseBytes(std::size_t bytes);
  // Redirects followed (0: none, the 3xx answer is the result). An https request is
  // never redirected to plain http.
  void SetRedirectLimit(int limit);
  // Both run on the main thread during HttpClient::Poll: progress whenever the byte
  // counts changed, completion once when the request is done (also when aborted).
  void SetProgressCallback(std::function<void(const HttpRequest&)> callback);
  void SetCompletedCallback(std::function<void(HttpRequest&)> callback);

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const HttpHeaders& requestHeaders() const { return requestHeaders_; }
  const std::string& requestBody() const { return requestBody_; }
  double timeout() const { return timeout_; }
  double connectTimeout() const { return connectTimeout_; }
  double stallTimeout() const { return stallTimeout_; }
  std::size_t maxResponseBytes() const { return maxResponseBytes_; }
  int redirectLimit() const { return redirectLimit_; }

  // Stops the request at once: it is done with result Aborted. The completion callback
  // runs at the client's next Poll. Aborting a done request changes nothing.
  void Abort();

  bool isSent() const { return sent_; }
  bool isDone() const override { return done_; }
  // The download fraction, as routines that show a bar expect of an AsyncOperation.
  float progress() const override { return downloadProgress(); }

  HttpResult result() const { return result_; }
  // The HTTP status, 0 while none (or when the transfer failed).
  long responseCode() const { return responseCode_; }
  const HttpHeaders& responseHeaders() const { return responseHeaders_; }
  std::optional<std::string> GetResponseHeader(std::string_view name) const { return responseHeaders_.Get(name); }
  const std::string& body() const { return body_; }
  // The transport's error text: empty on Success and ProtocolError.
  const std::string& error() const { return error_; }
  // A ConnectionError caused by the connect, stall or total time-out.
  bool timedOut() const { return timedOut_; }

  const HttpProgress& transferProgress() const { return progress_; }
  // Fractions from 0 to 1; 1 once done, 0 while the total is unknown.
  float uploadProgress() const;
  float downloadProgress() const;

 private:
  friend class HttpClient;
  void RequireNotSent() const;
  void Finish(HttpResult result, long code, std::string error);

  std::string method_;
  std::string url_;
  HttpHeaders requestHeaders_;
  std::string requestBody_;
  double timeout_ = 0;
  double connectTimeout_ = 0;
  double stallTimeout_ = 0;
  std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
  int redirectLimit_ = kDefaultRedirectLimit;
  std::function<void(const HttpRequest&)> onProgress_;
  std::function<void(HttpRequest&)> onCompleted_;

  bool sent_ = false;
  bool done_ = false;
  HttpResult result_ = HttpResult::InProgress;
  long responseCode_ = 0;
  HttpHeaders responseHeaders_;
  std::string body_;
  std::string error_;
  bool timedOut_ = false;
  HttpProgress progress_;
  HttpProgress reportedProgress_;

  HttpClient* client_ = nullptr;            // while in flight
  std::unique_ptr<HttpTransfer> transfer_;  // the curl side, while in flight
};

}  // namespace engine
