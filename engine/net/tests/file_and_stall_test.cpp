/*
 * Exercises HttpClient against local files and against servers that stall. The file tests build a
 * small folder tree, register part of it as a file root and check which addresses are read and
 * which are refused. The stall tests use raw servers that either stay silent or drip bytes, and
 * compare elapsed wall time with the one-second stall limit. Requests advance only while a test
 * pumps the client, so each test sends first, then pumps, then looks at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include <fstream>
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::PumpUntilDone;
using testing::RawServer;
using testing::SecondsSince;
using Clock = std::chrono::steady_clock;

// Gives each test a fresh tree with one readable file below the root, one file beside the root,
// and a link from inside to outside. The process id in the folder name keeps parallel test
// processes apart.
class FileRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("file_root_" + std::to_string(::getpid()));
    // A run that was killed may have left its tree behind under a reused process id, and
    // create_symlink would throw on the existing link.
    fs::remove_all(base_);
    fs::create_directories(base_ / "resources" / "AssetBundles");
    fs::create_directories(base_ / "outside");
    std::ofstream(base_ / "resources" / "AssetBundles" / "a b.txt") << "inside";
    std::ofstream(base_ / "outside" / "secret.txt") << "secret";
    fs::create_symlink(base_ / "outside" / "secret.txt", base_ / "resources" / "link.txt");
    client_.AddFileRoot((base_ / "resources").string());
  }
  void TearDown() override { fs::remove_all(base_); }

  // Sends and pumps to completion, so callers can read result, body and error at once. The pump
  // check is an EXPECT, so a request that never ends still returns here and fails the later checks
  // too.
  std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
    auto request = HttpRequest::Get(url);
    client_.Send(request);
    EXPECT_TRUE(PumpUntilDone(client_, {request.get()}));
    return request;
  }
  std::string Root() const { return (base_ / "resources").string(); }

  fs::path base_;
  HttpClient client_;
};

TEST_F(FileRootTest, a_file_below_the_root_is_read_in_every_address_form) {
  const std::string path = Root() + "/AssetBundles/a%20b.txt";
  for (const std::string& url : {"file://" + path, "file:" + path, "file://localhost" + path, "FILE://" + path}) {
    auto request = Fetch(url);
    EXPECT_EQ(request->result(), HttpResult::Success) << url << ": " << request->error();
    EXPECT_EQ(request->body(), "inside") << url;
    EXPECT_EQ(request->responseCode(), 0) << url;
  }
}

TEST_F(FileRootTest, file_addresses_leaving_the_root_are_refused_before_any_transfer) {
  const std::string outside = (base_ / "outside" / "secret.txt").string();
  // Besides plain outside paths, these cover dot segments written openly and as %2e%2e, a link
  // whose own name lies below the root, a foreign host, an encoded NUL byte and a relative path.
  // All must give the same error text, whichever check turns them down.
  for (const std::string& url : {
           "file://" + outside,
           "file:" + outside,
           "file://" + Root() + "/../outside/secret.txt",
           "file://" + Root() + "/AssetBundles/%2e%2e/%2e%2e/outside/secret.txt",
           "file://" + Root() + "/link.txt",  // a symlink pointing out
           "file://otherhost" + Root() + "/AssetBundles/a%20b.txt",
           "file://" + Root(),  // the root itself
           "file://" + Root() + "/AssetBundles/a%00b.txt",
           std::string("file:relative/path"),
       }) {
    auto request = Fetch(url);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError) << url;
    EXPECT_EQ(request->body(), "") << url;
    EXPECT_NE(request->error().find("outside the allowed folders"), std::string::npos) << url << request->error();
  }
}

TEST_F(FileRootTest, a_missing_file_below_the_root_is_a_connection_error) {
  auto request = Fetch("file://" + Root() + "/AssetBundles/none.bundle");
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_NE(request->error(), "");
}

TEST(HttpClientFiles, without_a_registered_root_no_file_is_read_and_roots_must_exist) {
  HttpClient client;
  EXPECT_FALSE(client.AllowedFilePath("file:///etc/hostname"));
  EXPECT_THROW(client.AddFileRoot("/no/such/folder/anywhere"), ArgumentException);
}

TEST(HttpClientFiles, a_redirect_never_leads_to_a_file) {
  RawServer server(RawServer::Mode::Reply,
                   "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
  HttpClient client;
  // The redirect target lies below a registered root, so the root check alone would let it
  // through. The request must therefore fail because redirects may not change to a file address.
  client.AddFileRoot("/etc");
  auto request = HttpRequest::Get(server.Url());
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_NE(request->result(), HttpResult::Success);
  EXPECT_EQ(request->body(), "");
}

TEST(HttpClientStall, a_server_that_never_answers_is_aborted_after_the_stall_time) {
  RawServer server(RawServer::Mode::Silent);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  request->SetStallTimeout(1);
  auto start = Clock::now();
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}, 10));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_TRUE(request->timedOut()) << request->error();
  // The lower bound leaves 0.1 s for timer rounding, and the upper one shows that the stall limit
  // ended the request well before the 10 s pump limit.
  EXPECT_GE(SecondsSince(start), 0.9);
  EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(HttpClientStall, a_slow_but_moving_body_is_not_cut_by_the_stall_time) {
  RawServer server(RawServer::Mode::Drip);  // a byte every 20 ms
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  request->SetStallTimeout(1);
  client.Send(request);
  auto start = Clock::now();
  // Pumping 2.5 s covers more than two stall periods. At one byte per 20 ms about 125 bytes can
  // arrive, so asking for more than 50 leaves room for a slow machine.
  bool done = testing::PumpUntil(client, [&] { return request->isDone(); }, 2.5);
  EXPECT_FALSE(done) << "aborted after " << SecondsSince(start) << " s: " << request->error();
  EXPECT_GT(request->transferProgress().downloadedBytes, 50u);
  request->Abort();
}

}  // namespace
}  // namespace engine
