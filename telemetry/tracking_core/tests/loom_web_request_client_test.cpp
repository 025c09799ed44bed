/*
 * Checks what a post sends and what status its routine ends with, using a collector owned by the
 * fixture. The fixture steps the world and the HTTP client in turn until the routine is done, then
 * reads its last value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/http_client.h"
#include "routine_pump.h"
#include "telemetry/tracking_core/loom_web_request_client.h"
#include "tools/collector/collector.h"

using namespace Zintu::Services::TrackingCore::Networking;

namespace {

struct PostTest : ::testing::Test {
  RoutinePump pump;
  tools::Collector collector;
  std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();

  // The status the routine ended with (its last value), or -1 when it did not end in time.
  int Run(engine::RoutinePtr routine, double seconds = 10) {
    auto handle = pump.Start(routine);
    auto start = std::chrono::steady_clock::now();
    while (!handle->IsDone() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
      pump.world.Step();
      http->Wait(0.01);
    }
    if (!handle->IsDone()) return -1;
    const int* status = routine->Current().As<int>();
    // -2 means the routine ended without an int as its last value, which keeps that case apart
    // from a time-out here (-1) and from a request without an answer (0).
    return status ? *status : -2;
  }
  static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

TEST_F(PostTest, AJsonPostCarriesBodyHeadersAndEndsWithTheStatus) {
  // Without this the connection would be refused and the status would be 0, as the next test
  // shows.
  http->AddTrustedCertificates(collector.AuthorityPem());
  collector.Script({{.status = 598}});
  LoomWebRequestClient client(http);
  std::map<std::string, std::string> headers{{LoomWebRequestClient::HEADER_VYX_ID, "game-7"}};
  EXPECT_EQ(Run(client.Post("https://" + collector.Endpoint("/api/error"), Bytes("{\"a\":1}"), &headers)), 598);
  auto requests = collector.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/api/error");
  EXPECT_EQ(requests[0].body, "{\"a\":1}");
  EXPECT_EQ(requests[0].headers.Get("X-VYX-ID").value_or(""), "game-7");
  EXPECT_EQ(requests[0].headers.Get("Content-Type").value_or(""), "application/json");
  EXPECT_FALSE(requests[0].headers.Get("Expect").has_value());
}

TEST_F(PostTest, NoAnswerEndsAsStatusZero) {
  LoomWebRequestClient untrusted(http);  // the collector's authority is not trusted
  EXPECT_EQ(Run(untrusted.Post("https://" + collector.Endpoint("/api/start"), Bytes("{}"), nullptr)), 0);
  // No request was recorded, so the connection failed before any HTTP reached the collector.
  EXPECT_EQ(collector.RequestCount(), 0u);

  LoomWebRequestClient impatient(http, RequestTimeouts{.connectSeconds = 0.5, .totalSeconds = 0.5});
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(impatient.Post("https://" + collector.HangingEndpoint("/api/start"), Bytes("{}"), nullptr)), 0);
  // The client's own limit of 0.5 s has to end the request; 5 s leaves room for a slow machine but
  // stays below the 10 s that Run would wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Run(impatient.Post("https://" + collector.ClosingEndpoint("/api/start"), Bytes("{}"), nullptr)), 0);
}

}  // namespace
