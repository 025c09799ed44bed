#pragma once
// A GET whose answer goes to a download handler, which the request owns and releases
// with it. Sent over the engine's HTTP client; a handler that can answer without the
// network (a cached bundle) does so during Send, and the request is then done at once
// with status 0 and no error.
#include <memory>
#include <string>

#include "engine/bundles/download_handler.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  struct Token {};

 public:
  static std::shared_ptr<WebRequest> Get(std::string url, std::unique_ptr<DownloadHandler> handler);
  WebRequest(Token, std::string url, std::unique_ptr<DownloadHandler> handler);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Set-up before Send (InvalidOperationException after).
  HttpRequest& http() { return *http_; }

  void Send(HttpClient& client);
  bool isSent() const { return sent_; }
  bool isDone() const;
  const std::string& url() const { return http_->url(); }
  long responseCode() const { return http_->responseCode(); }
  // The transport's error text; empty for a complete answer of any status.
  const std::string& error() const;
  float downloadProgress() const;
  DownloadHandler* downloadHandler() const { return handler_.get(); }

  // Stops a running transfer and releases the handler.
  void Dispose();

 private:
  std::shared_ptr<HttpRequest> http_;
  std::unique_ptr<DownloadHandler> handler_;
  bool sent_ = false;
  bool servedWithoutNetwork_ = false;
  bool disposed_ = false;
};

}  // namespace engine
