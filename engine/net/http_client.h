#pragma once
// The engine's HTTP client: libcurl's multi interface, moved forward by Poll() once per
// frame on the main thread, which never blocks. Requests run side by side; their
// callbacks run inside Poll, on the calling thread, never on another one.
//
// Only http:// and https:// addresses are fetched, and file:// addresses whose file lies
// below a folder the caller registered (the resources folder). Certificates are always
// checked for https (chain of trust and host name) against the system's authorities, plus
// any extra ones a client is given (a test authority, or one named in the settings).
#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/net/http_request.h"

namespace engine {

class Runtime;

struct HttpProxy {
  std::string host;
  int port = 0;
};

class HttpClient {
 public:
  // Attached to the current world when there is one: its frame loop then polls the
  // client early in every frame. Without a world (tools, tests) call Poll yourself.
  HttpClient();
  // Attached to the given world; nullptr makes a client that is polled by hand.
  explicit HttpClient(Runtime* runtime);
  // Requests still in flight end as Aborted, without their callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request (set-up is frozen from here on). A request can be sent once
  // (InvalidOperationException otherwise). An address that is not http or https, and a
  // file address outside the registered folders, ends the request with ConnectionError
  // at the next Poll, without any transfer; so does a host under ".invalid" unless a proxy
  // is set (such names never resolve: no lookup is made).
  void Send(std::shared_ptr<HttpRequest> request);

  // Moves every transfer forward without waiting, then runs the progress callbacks of
  // requests whose counts changed and the completion callbacks of those that ended. A
  // callback that throws is logged; the others still run.
  void Poll();

  // Blocks until a transfer has something to do or the time has passed. For tools and
  // tests that drive the client without a frame loop; the game never calls it.
  void Wait(double maxSeconds);

  // Polls the client from the world's frame hooks (replacing an earlier attachment).
  void AttachTo(Runtime& runtime);
  void DetachFromFrameLoop() {
    frameHook_.Reset();
    dueHook_.Reset();
  }
  bool attached() const { return frameHook_.active(); }

  // Requests in flight, and requests done whose callbacks have not run yet.
  std::size_t activeCount() const { return active_.size(); }
  std::size_t pendingCallbackCount() const { return completed_.size(); }

  // Applies to requests sent afterwards. Without a proxy none is used, whatever the
  // environment says.
  void SetProxy(std::string host, int port);
  void ClearProxy() { proxy_.reset(); }
  const std::optional<HttpProxy>& proxy() const { return proxy_; }

  // Certificate authorities trusted in addition to the system's, as PEM text or a PEM
  // file. Text without a certificate is an ArgumentException; a missing file a
  // FileNotFoundException. Applies to requests sent afterwards.
  void AddTrustedCertificates(std::string_view pem);
  void AddTrustedCertificatesFile(const std::string& path);
  void ClearTrustedCertificates();

  // Folders whose files file addresses may fetch ("file:/x", "file:///x" and
  // "file://localhost/x" alike; another host is refused). A request's path is
  // percent-decoded and canonicalised (symlinks and ".." resolved) and must lie below one
  // of them. The folder itself is canonicalised here; a missing one is an ArgumentException.
  // Redirects never lead to a file.
  void AddFileRoot(const std::string& folder);
  void ClearFileRoots() { fileRoots_.clear(); }
  // The canonical local path a file address may fetch, or none when it is refused.
  std::optional<std::string> AllowedFilePath(std::string_view url) const;

 private:
  friend class HttpRequest;
  void Start(HttpRequest& request, std::string fileUrl);
  void Cancel(HttpRequest& request);
  void Complete(HttpRequest& request, int curlCode);
  void Detach(HttpRequest& request, HttpResult result, long code, std::string error);
  void ReportProgress(const std::vector<std::shared_ptr<HttpRequest>>& requests);
  void TrustChanged();
  void RenewConnections();
  // Whether the authorities are parsed; the first call starts parsing them on a worker.
  bool TrustReady();
  void StartAwaitingTrust();

  void* multi_ = nullptr;  // CURLM
  std::vector<std::shared_ptr<HttpRequest>> active_;
  std::vector<std::shared_ptr<HttpRequest>> completed_;
  std::optional<HttpProxy> proxy_;
  std::string extraCertificates_;
  std::string trustBundle_;  // system authorities plus the extra ones, when there are extra ones
  // The same authorities parsed once (X509_STORE), handed to every TLS connection: curl
  // would parse the whole bundle again for each new connection.
  std::shared_ptr<void> trustStore_;
  // Parsing the system bundle takes tens of milliseconds: a worker does it, and the
  // requests sent meanwhile (in active_, without a transfer) start once it is done.
  std::shared_future<std::shared_ptr<void>> trustParse_;
  bool trustParsed_ = false;
  std::vector<HttpRequest*> awaitingTrust_;
  bool staleConnections_ = false;  // the trust changed while transfers ran
  std::vector<std::string> fileRoots_;  // canonical
  bool polling_ = false;
  Subscription frameHook_;
  Subscription dueHook_;
};

}  // namespace engine
