/*
 * Runs HttpClient against a local TLS server to check which certificates it accepts. The suite
 * creates its own authority once and a server certificate signed by it. Each test starts a server
 * with the certificate it needs, tells its client which authority to trust, and fetches a page.
 * Trust must be added before the fetch, as a client does not know the test authority by itself. A
 * refused certificate shows as a ConnectionError with no body.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/net/http_client.h"
#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

using testing::MakeAuthority;
using testing::MakeServerCertificate;
using testing::PumpUntilDone;
using testing::TestCertificate;
using testing::TestServer;

// Returns null when the server cannot use the certificate or key, so callers assert on the pointer
// before asking for an address. The redirect target is copied into the handler, which outlives
// this call.
std::unique_ptr<TestServer> StartHttpsServer(const TestCertificate& cert, std::string redirectTo = {}) {
  auto server = std::make_unique<httplib::SSLServer>(cert.certificate.get(), cert.key.get());
  if (!server->is_valid()) return nullptr;
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  server->Get("/down", [redirectTo](const httplib::Request&, httplib::Response& res) { res.set_redirect(redirectTo); });
  return std::make_unique<TestServer>(std::move(server), true);
}

class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    authority_ = new TestCertificate(MakeAuthority("Game Test Authority"));
    server_ = new TestCertificate(MakeServerCertificate(authority_, "127.0.0.1", "IP:127.0.0.1,DNS:localhost"));
  }
  static void TearDownTestSuite() {
    delete server_;
    delete authority_;
  }

  std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
    auto request = HttpRequest::Get(url);
    request->SetTimeout(5);
    client_.Send(request);
    EXPECT_TRUE(PumpUntilDone(client_, {request.get()}));
    return request;
  }

  static inline TestCertificate* authority_ = nullptr;
  static inline TestCertificate* server_ = nullptr;
  // A new client for each test means that an authority trusted in one test is unknown in the next.
  HttpClient client_;
};

TEST_F(HttpsTest, a_server_certified_by_a_trusted_authority_is_accepted) {
  auto server = StartHttpsServer(*server_);
  ASSERT_TRUE(server);
  client_.AddTrustedCertificates(authority_->Pem());
  auto request = Fetch(server->Url("/hello"));
  EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
  EXPECT_EQ(request->body(), "secure");
}

TEST_F(HttpsTest, requests_sent_while_the_authorities_are_read_start_after_and_one_aborted_meanwhile_never_does) {
  auto server = StartHttpsServer(*server_);
  ASSERT_TRUE(server);
  client_.AddTrustedCertificates(authority_->Pem());  // read again, on a worker, from the next request
  auto dropped = HttpRequest::Get(server->Url("/hello"));
  auto kept = HttpRequest::Get(server->Url("/hello"));
  int droppedCalls = 0;
  dropped->SetCompletedCallback([&](HttpRequest&) { ++droppedCalls; });
  client_.Send(dropped);
  client_.Send(kept);
  // Requests waiting for the authorities already count as active, so a caller that watches the
  // count does not take the client for idle.
  EXPECT_EQ(client_.activeCount(), 2u);
  dropped->Abort();
  EXPECT_EQ(dropped->result(), HttpResult::Aborted);
  ASSERT_TRUE(PumpUntilDone(client_, {kept.get()}, 20));  // reading the system authorities is slow under sanitizers
  EXPECT_EQ(kept->result(), HttpResult::Success) << kept->error();
  EXPECT_EQ(kept->body(), "secure");
  EXPECT_EQ(dropped->result(), HttpResult::Aborted);
  // The aborted request was never started, yet its callback still comes once from the polls made
  // while waiting for the other one.
  EXPECT_EQ(droppedCalls, 1);
  EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpsTest, an_authority_the_client_does_not_trust_is_refused) {
  auto server = StartHttpsServer(*server_);
  ASSERT_TRUE(server);
  auto request = Fetch(server->Url("/hello"));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->body(), "");
  // The error text must name the certificate, which tells this failure from a server that could
  // not be reached.
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}

TEST_F(HttpsTest, a_certificate_for_another_host_name_is_refused) {
  // The signature is good and the authority is trusted below, so the host name is the only thing
  // that can be wrong. The error is expected to name the host that was asked for.
  auto wrongHost = MakeServerCertificate(authority_, "wrong.example", "DNS:wrong.example");
  auto server = StartHttpsServer(wrongHost);
  ASSERT_TRUE(server);
  client_.AddTrustedCertificates(authority_->Pem());
  auto request = Fetch(server->Url("/hello"));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_NE(request->error().find("127.0.0.1"), std::string::npos) << request->error();
}

TEST_F(HttpsTest, a_self_signed_certificate_is_refused) {
  // Without an issuer the certificate vouches for itself. Trusting the test authority below must
  // not help, as that authority did not sign it.
  auto selfSigned = MakeServerCertificate(nullptr, "127.0.0.1", "IP:127.0.0.1");
  auto server = StartHttpsServer(selfSigned);
  ASSERT_TRUE(server);
  client_.AddTrustedCertificates(authority_->Pem());
  auto request = Fetch(server->Url("/hello"));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}

// The plain server would answer this fetch, and the HTTPS side is trusted, so just the change of
// scheme can make the request fail.
TEST_F(HttpsTest, https_is_never_redirected_to_plain_http) {
  auto plain = std::make_unique<httplib::Server>();
  plain->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
  TestServer http(std::move(plain));
  auto server = StartHttpsServer(*server_, http.Url("/hello"));
  ASSERT_TRUE(server);
  client_.AddTrustedCertificates(authority_->Pem());
  auto request = Fetch(server->Url("/down"));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->body(), "");
}

TEST_F(HttpsTest, trusted_authorities_can_come_from_a_file_and_bad_input_is_refused) {
  auto path = std::filesystem::temp_directory_path() / ("game_net_test_ca_" + std::to_string(::getpid()) + ".pem");
  std::ofstream(path) << authority_->Pem();
  client_.AddTrustedCertificatesFile(path.string());
  // The file is gone before the first fetch, so its certificates must be taken in during the call
  // above. The same path then serves as the missing file further down.
  std::filesystem::remove(path);
  auto server = StartHttpsServer(*server_);
  ASSERT_TRUE(server);
  EXPECT_EQ(Fetch(server->Url("/hello"))->result(), HttpResult::Success);

  EXPECT_THROW(client_.AddTrustedCertificatesFile(path.string()), FileNotFoundException);
  EXPECT_THROW(client_.AddTrustedCertificates("not a certificate"), ArgumentException);

  // Clearing must also affect later requests of a client that has already reached this server, so
  // neither an old trust store nor an open connection may carry the next fetch.
  client_.ClearTrustedCertificates();
  EXPECT_EQ(Fetch(server->Url("/hello"))->result(), HttpResult::ConnectionError);
}

}  // namespace
}  // namespace engine
