#pragma once
// A loopback stand-in for the analytics collector: HTTPS on 127.0.0.1 under a test
// authority made at start (hand AuthorityPem() to the client's AddTrustedCertificates),
// recording every request in arrival order with its raw target, and answering by script:
// a status, a delay, or a hang that lasts until ReleaseHangs (or a bounded limit).
// A connection that is closed without an answer comes from ClosingEndpoint (a raw server
// that hangs up after the first bytes); one that never answers from HangingEndpoint.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"
#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"

namespace tools {

struct CollectedRequest {
  std::string method;
  std::string target;  // path and query exactly as sent
  engine::HttpHeaders headers;
  std::string body;
};

struct CollectorAnswer {
  int status = 200;
  double delaySeconds = 0;
  bool hang = false;  // hold the request until ReleaseHangs or the hang limit
};

class Collector {
 public:
  static constexpr double HangLimitSeconds = 20;

  Collector();
  ~Collector();
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  int port() const;
  std::string AuthorityPem() const { return authority_.Pem(); }
  // "127.0.0.1:<port><prefix>", the endpoint text the analytics client is given.
  std::string Endpoint(std::string_view prefix = "/qmua/w") const;
  std::string HangingEndpoint(std::string_view prefix = "/qmua/w") const;
  std::string ClosingEndpoint(std::string_view prefix = "/qmua/w") const;

  // The answer for requests without a scripted one (200 at start).
  void SetDefault(CollectorAnswer answer);
  // Answers for the next requests, one each, in order.
  void Script(std::vector<CollectorAnswer> answers);
  void ReleaseHangs();

  std::vector<CollectedRequest> Requests() const;
  std::vector<std::string> Targets() const;
  std::size_t RequestCount() const;
  // Requests that were answered with a status (hung ones that were released count).
  std::size_t AnsweredCount() const;
  void ClearRequests();

 private:
  CollectorAnswer NextAnswer();

  engine::testing::TestCertificate authority_;
  engine::testing::TestCertificate certificate_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::uint64_t releaseGeneration_ = 0;
  bool stopping_ = false;
  CollectorAnswer default_;
  std::deque<CollectorAnswer> script_;
  std::vector<CollectedRequest> requests_;
  std::size_t answered_ = 0;
  std::unique_ptr<engine::testing::TestServer> server_;
  std::unique_ptr<engine::testing::RawServer> hanging_;
  std::unique_ptr<engine::testing::RawServer> closing_;
};

}  // namespace tools
