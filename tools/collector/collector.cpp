/*
 * Answers HTTPS requests on loopback with a scripted or default status and records them. Server
 * threads and the test thread share the requests, script and counters under one mutex, and a
 * condition variable lets ReleaseHangs or the destructor end a held request early. A request is
 * recorded before its answer is chosen but counted as answered only after its hang and delay, so
 * RequestCount can run ahead of AnsweredCount.
 */
#include "tools/collector/collector.h"

#include <stdexcept>
#include <thread>

namespace tools {

// authority_ is declared before certificate_, so it already exists when the certificate is signed
// with it.
Collector::Collector()
    : authority_(engine::testing::MakeAuthority("Collector Test Authority")),
      certificate_(engine::testing::MakeServerCertificate(&authority_, "127.0.0.1", "IP:127.0.0.1,DNS:localhost")) {
  auto server = std::make_unique<httplib::SSLServer>(certificate_.certificate.get(), certificate_.key.get());
  if (!server->is_valid()) throw std::runtime_error("collector: TLS server could not be set up");
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    CollectedRequest record;
    record.method = req.method;
    record.target = req.target;
    for (const auto& [name, value] : req.headers) record.headers.Set(name, value);
    record.body = req.body;
    CollectorAnswer answer;
    {
      std::unique_lock lock(mutex_);
      // Recording and taking the answer under one lock pairs the nth request with the nth scripted
      // answer even when requests arrive together.
      requests_.push_back(std::move(record));
      answer = NextAnswer();
      if (answer.hang) {
        // A release frees only requests already waiting. One that noted generation 0 wakes when it
        // becomes 1; one arriving later notes 1 and waits for 2.
        const std::uint64_t generation = releaseGeneration_;
        released_.wait_for(lock, std::chrono::duration<double>(HangLimitSeconds),
                           [&] { return stopping_ || releaseGeneration_ != generation; });
      }
    }
    // Slept without the lock, so other requests are still recorded and answered meanwhile.
    if (answer.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(answer.delaySeconds));
    res.status = answer.status;
    res.set_content("", "text/plain");
    std::lock_guard lock(mutex_);
    ++answered_;
  };
  server->Get(".*", handle);
  server->Post(".*", handle);
  server_ = std::make_unique<engine::testing::TestServer>(std::move(server), true);
  hanging_ = std::make_unique<engine::testing::RawServer>(engine::testing::RawServer::Mode::Silent);
  closing_ = std::make_unique<engine::testing::RawServer>(engine::testing::RawServer::Mode::Reply, "");
}

Collector::~Collector() {
  {
    // Hung handlers must be let go before the server is taken down, or they would stay until
    // HangLimitSeconds. Setting the flag under the mutex means a handler about to wait cannot miss
    // it.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_.reset();
}

int Collector::port() const { return server_->port(); }

std::string Collector::Endpoint(std::string_view prefix) const {
  return "127.0.0.1:" + std::to_string(port()) + std::string(prefix);
}
std::string Collector::HangingEndpoint(std::string_view prefix) const {
  return "127.0.0.1:" + std::to_string(hanging_->port()) + std::string(prefix);
}
std::string Collector::ClosingEndpoint(std::string_view prefix) const {
  return "127.0.0.1:" + std::to_string(closing_->port()) + std::string(prefix);
}

void Collector::SetDefault(CollectorAnswer answer) {
  std::lock_guard lock(mutex_);
  default_ = answer;
}

void Collector::Script(std::vector<CollectorAnswer> answers) {
  std::lock_guard lock(mutex_);
  for (auto& a : answers) script_.push_back(a);
}

void Collector::ReleaseHangs() {
  {
    std::lock_guard lock(mutex_);
    ++releaseGeneration_;
  }
  released_.notify_all();
}

// The caller must hold mutex_. The default answer is reused without limit, while a scripted one is
// used up.
CollectorAnswer Collector::NextAnswer() {
  if (script_.empty()) return default_;
  CollectorAnswer next = script_.front();
  script_.pop_front();
  return next;
}

std::vector<CollectedRequest> Collector::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> Collector::Targets() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& r : requests_) out.push_back(r.target);
  return out;
}

std::size_t Collector::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::size_t Collector::AnsweredCount() const {
  std::lock_guard lock(mutex_);
  return answered_;
}

void Collector::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  // A request still held at this moment is counted when it finishes, so AnsweredCount can then
  // exceed RequestCount.
  answered_ = 0;
}

}  // namespace tools
