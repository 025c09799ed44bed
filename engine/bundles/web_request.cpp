/*
 * Joins one HTTP request to one download handler. Send lets the handler answer first and uses the
 * client only if it cannot; the completion callback then passes the finished request to the
 * handler. Dispose ends both, and the destructor calls it too.
 */
#include "engine/bundles/web_request.h"

#include "engine/runtime/exceptions.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::unique_ptr<DownloadHandler> handler) {
  return std::make_shared<WebRequest>(Token{}, std::move(url), std::move(handler));
}

WebRequest::WebRequest(Token, std::string url, std::unique_ptr<DownloadHandler> handler)
    : http_(HttpRequest::Get(std::move(url))), handler_(std::move(handler)) {
  if (!handler_) handler_ = std::make_unique<DownloadHandlerBuffer>();
}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::Send(HttpClient& client) {
  if (sent_) throw InvalidOperationException("The request has already been sent.");
  if (disposed_) throw InvalidOperationException("The request has been disposed.");
  sent_ = true;
  if (handler_->TryCompleteWithoutNetwork()) {
    servedWithoutNetwork_ = true;
    return;
  }
  // The HTTP request holds this callback and is itself held by the WebRequest, so a strong pointer
  // here would form a cycle.
  std::weak_ptr<WebRequest> weak = weak_from_this();
  http_->SetCompletedCallback([weak](HttpRequest& request) {
    if (auto self = weak.lock(); self && self->handler_) self->handler_->Complete(request);
  });
  client.Send(http_);
}

bool WebRequest::isDone() const { return servedWithoutNetwork_ || http_->isDone(); }

const std::string& WebRequest::error() const { return http_->error(); }

float WebRequest::downloadProgress() const {
  if (servedWithoutNetwork_) return 1.f;
  return http_->downloadProgress();
}

void WebRequest::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (sent_ && !http_->isDone()) http_->Abort();
  // A completion arriving after this finds no handler and does nothing.
  handler_.reset();
}

}  // namespace engine
