/*
 * Answers share requests over TLS with made-up snippet ids and keeps a copy of what was sent.
 * Serve records the request, waits out a stall if one is set, then answers by path, with the
 * fault's status or body in place of its own. Requests, fault and stop flag share one mutex.
 */
#include "tools/snippet_server/snippet_server.h"

#include <chrono>

namespace snippet_testing {

SnippetServer::SnippetServer() {
  authority_ = std::make_unique<engine::testing::TestCertificate>(engine::testing::MakeAuthority("Snippet Test CA"));
  auto leaf = engine::testing::MakeServerCertificate(authority_.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost");
  auto server = std::make_unique<httplib::SSLServer>(leaf.certificate.get(), leaf.key.get());
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
  server->Get(".*", serve);
  server->Post(".*", serve);
  server_ = std::make_unique<engine::testing::TestServer>(std::move(server), true);
}

SnippetServer::~SnippetServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Ends a running stall early, so that its request does not hold on for the full time while the
  // server is released.
  wake_.notify_all();
  server_.reset();
}

std::string SnippetServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(server_->port()); }
std::string SnippetServer::AuthorityPem() const { return authority_->Pem(); }

// The fault stays in force until the next call; a default SnippetFault brings back the normal
// answers.
void SnippetServer::SetFault(SnippetFault fault) {
  std::lock_guard lock(mutex_);
  fault_ = std::move(fault);
}

std::vector<SnippetRequest> SnippetServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void SnippetServer::Serve(const httplib::Request& req, httplib::Response& res) {
  std::optional<SnippetFault> fault;
  std::size_t number = 0;
  {
    std::unique_lock lock(mutex_);
    SnippetRequest recorded{req.method, req.path, {}, req.body};
    for (const auto& [name, value] : req.headers)
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
        recorded.headers[name] = value;
    requests_.push_back(std::move(recorded));
    // Counts all recorded requests from 1, refused ones included: a GET followed by a share gives
    // that share id 2.
    number = requests_.size();
    fault = fault_;
    // The wait gives up the mutex, so Requests() already shows the stalled request. This one keeps
    // its own copy of the fault if SetFault is called meanwhile.
    if (fault && fault->stallSeconds > 0)
      wake_.wait_for(lock, std::chrono::duration<double>(fault->stallSeconds), [this] { return stopping_; });
  }
  // A fault's status and body do not reach this 404, though its stall has already been applied.
  if (req.method != "POST" || req.path != "/gists") {
    res.status = 404;
    res.set_content(R"({"message":"Not Found"})", "application/json");
    return;
  }
  res.status = fault && fault->status ? *fault->status : 201;
  res.set_content(fault && fault->body ? *fault->body
                                       : R"({"id":")" + std::to_string(number) + R"(","html_url":"https://snippets.test/)" +
                                             std::to_string(number) + "\"}",
                  "application/json");
}

}  // namespace snippet_testing
