#pragma once
// A loopback snippet service for the level list's share, on the engine's test-server
// helpers (TLS with a test authority). POST "/gists" records the request and answers 201
// with {"html_url":"https://snippets.test/<n>"}; a fault replaces the answer's status and
// body, or holds the answer back (a stalled server). Other paths answer 404.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"

namespace snippet_testing {

struct SnippetRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names as sent
  std::string body;
};

struct SnippetFault {
  std::optional<int> status;
  std::optional<std::string> body;
  double stallSeconds = 0;  // before answering
};

class SnippetServer {
 public:
  SnippetServer();
  ~SnippetServer();
  SnippetServer(const SnippetServer&) = delete;
  SnippetServer& operator=(const SnippetServer&) = delete;

  std::string BaseUrl() const;  // "https://127.0.0.1:<port>"
  std::string AuthorityPem() const;
  void SetFault(SnippetFault fault);
  std::vector<SnippetRequest> Requests() const;

 private:
  void Serve(const httplib::Request& req, httplib::Response& res);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<SnippetFault> fault_;
  std::vector<SnippetRequest> requests_;
  std::unique_ptr<engine::testing::TestCertificate> authority_;
  std::unique_ptr<engine::testing::TestServer> server_;
};

}  // namespace snippet_testing
