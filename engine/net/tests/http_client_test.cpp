/*
 * Covers the request life cycle of HttpClient: setting up, sending, polling to completion and
 * reading the answer. Ordinary answers come from one httplib server shared by the HttpClientTest
 * suite, while silent, dripping, endless or hand-written answers come from a RawServer made by the
 * test itself. Send starts a request, and the polls made by the pump helpers move it on and run
 * its callbacks. The tests also fix what a failed request may show: its result and error text, but
 * no partial body.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/net_testing/test_servers.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

using testing::PumpUntilDone;
using testing::RawServer;
using testing::SecondsSince;
using testing::TestServer;
using Clock = std::chrono::steady_clock;

// 1 << 20 is 1048576 bytes, large enough to exceed the small response limits set below by far.
constexpr std::size_t kBigBody = 1 << 20;

// Echoes method, content type, selected headers and body, one per line.
void Echo(const httplib::Request& req, httplib::Response& res) {
  // The body goes last because it may hold line breaks of its own. A PUT of "put-bytes" comes back
  // as "PUT", "text/plain", "v1", "-" and "put-bytes", where "-" says that no Expect header
  // arrived.
  std::string text = req.method + "\n" + req.get_header_value("Content-Type") + "\n" +
                     req.get_header_value("X-Custom") + "\n" + (req.has_header("Expect") ? "expect" : "-") + "\n" +
                     req.body;
  res.set_content(text, "text/plain");
}

std::unique_ptr<TestServer> StartServer() {
  auto server = std::make_unique<httplib::Server>();
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Test", "a");
    res.set_header("Set-Cookie", "one=1");
    // The same name is sent twice so that a client which keeps just one value per name is caught.
    res.set_header("Set-Cookie", "two=2");
    res.set_content("hello world", "text/plain");
  });
  server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("nope", "text/plain");
  });
  server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 503;
    res.set_content("{\"error\":\"busy\"}", "application/json");
  });
  server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
  });
  server->Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  server->Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
    // The count tells a missing header from an empty one and shows duplicates: "|0" means that
    // none was sent, "|1" that exactly one was.
    res.set_content(req.get_header_value("User-Agent") + "|" + std::to_string(req.get_header_value_count("User-Agent")),
                    "text/plain");
  });
  server->Get("/echo", Echo);
  server->Post("/echo", Echo);
  server->Put("/echo", Echo);
  server->Delete("/echo", Echo);
  server->Patch("/echo", Echo);
  server->Post("/size", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::to_string(req.body.size()), "text/plain");
  });
  return std::make_unique<TestServer>(std::move(server));
}

// Splits an Echo answer into its four leading lines and the untouched rest, so the result has five
// entries and index 4 is the body. The text must hold at least four line breaks, which Echo writes
// even when the values between them are empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    auto end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// The server is started once for the suite and only answers, so tests can share it. The client is
// a plain member and thus new for each test, which keeps limits, connections and pending requests
// from carrying over.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = StartServer().release(); }
  static void TearDownTestSuite() { delete server_; }
  std::string Url(std::string_view path) const { return server_->Url(path); }

  // Sends the request and pumps this fixture's client until it is done. It hands the same pointer
  // back, so a test can build, run and keep a request in one expression.
  std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
    client_.Send(request);
    EXPECT_TRUE(PumpUntilDone(client_, {request.get()}));
    return request;
  }

  static inline TestServer* server_ = nullptr;
  HttpClient client_;
};

TEST_F(HttpClientTest, get_returns_status_headers_and_body) {
  auto request = Run(HttpRequest::Get(Url("/hello")));
  EXPECT_EQ(request->result(), HttpResult::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->body(), "hello world");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->GetResponseHeader("x-TEST"), "a");
  EXPECT_EQ(request->GetResponseHeader("content-type"), "text/plain");
  // Both cookies must survive as separate values in the order sent, although the lookup name is
  // written in another case.
  EXPECT_EQ(request->responseHeaders().GetAll("set-cookie"), (std::vector<std::string>{"one=1", "two=2"}));
  EXPECT_FALSE(request->GetResponseHeader("X-Absent"));
  EXPECT_FLOAT_EQ(request->progress(), 1.f);
}

TEST_F(HttpClientTest, methods_carry_their_body_content_type_and_headers) {
  struct Case {
    std::shared_ptr<HttpRequest> request;
    std::string method, contentType, body;
  };
  const std::string large(4096, 'L');  // big enough that curl would ask for 100-continue
  // The cases fix the content type rules: bytes posted without a type go out as
  // application/octet-stream, while an empty body gets no type at all. PostForm escapes its text
  // as a whole, so the & and = in "a b&c=d" become %26 and %3D and do not separate fields.
  Case cases[] = {
      {HttpRequest::Post(Url("/echo"), "{\"a\":1}", "application/json"), "POST", "application/json", "{\"a\":1}"},
      {HttpRequest::Post(Url("/echo"), large, {}), "POST", "application/octet-stream", large},
      {HttpRequest::Post(Url("/echo"), "", {}), "POST", "", ""},
      {HttpRequest::Put(Url("/echo"), "put-bytes", "text/plain"), "PUT", "text/plain", "put-bytes"},
      {HttpRequest::Delete(Url("/echo")), "DELETE", "", ""},
      {HttpRequest::Create("PATCH", Url("/echo")), "PATCH", "", ""},
      {HttpRequest::PostForm(Url("/echo"), "a b&c=d"), "POST", "application/x-www-form-urlencoded",
       "a%20b%26c%3Dd"},
  };
  for (auto& c : cases) c.request->SetRequestHeader("X-Custom", "v1");
  // Everything is sent before anything is pumped, so the requests are in flight together. The loop
  // below then waits for them in turn, and later ones may already be done when their turn comes.
  for (auto& c : cases) client_.Send(c.request);
  for (auto& c : cases) {
    ASSERT_TRUE(PumpUntilDone(client_, {c.request.get()}));
    ASSERT_EQ(c.request->result(), HttpResult::Success) << c.method << " " << c.request->error();
    auto lines = Lines(c.request->body());
    EXPECT_EQ(lines[0], c.method);
    EXPECT_EQ(lines[1], c.contentType) << c.method;
    EXPECT_EQ(lines[2], "v1");
    EXPECT_EQ(lines[3], "-") << "no Expect: 100-continue";
    EXPECT_EQ(lines[4], c.body) << c.method;
  }
}

TEST_F(HttpClientTest, a_later_header_of_the_same_name_replaces_the_earlier) {
  auto request = HttpRequest::Get(Url("/echo"));
  request->SetRequestHeader("X-Custom", "first");
  // The names differ in case only, so this checks that replacing follows the case-insensitive rule
  // for header names and does not send both.
  request->SetRequestHeader("x-custom", "second");
  Run(request);
  EXPECT_EQ(Lines(request->body())[2], "second");
}

TEST_F(HttpClientTest, user_agent_is_sent_exactly_as_set_and_only_when_set) {
  auto quoted = HttpRequest::Get(Url("/agent"));
  quoted->SetRequestHeader("User-Agent", "\"Game 1.2.3 rv:3 (Linux; de_US)\"");
  auto none = HttpRequest::Get(Url("/agent"));
  client_.Send(quoted);
  client_.Send(none);
  ASSERT_TRUE(PumpUntilDone(client_, {quoted.get(), none.get()}));
  // The quotes belong to the value and must reach the server unchanged. The second request shows
  // that no default agent of curl or the client slips in.
  EXPECT_EQ(quoted->body(), "\"Game 1.2.3 rv:3 (Linux; de_US)\"|1");
  EXPECT_EQ(none->body(), "|0");
}

TEST_F(HttpClientTest, head_gives_headers_without_body) {
  auto request = Run(HttpRequest::Head(Url("/big")));
  EXPECT_EQ(request->result(), HttpResult::Success);
  // A HEAD answer carries the length that a GET would have, here 1048576, while its body stays
  // empty.
  EXPECT_EQ(request->GetResponseHeader("Content-Length"), std::to_string(kBigBody));
  EXPECT_EQ(request->body(), "");
}

// An error status still means that the exchange worked. Callers get ProtocolError with the real
// status and body, and error() stays empty because it is kept for failures of the transfer itself.
TEST_F(HttpClientTest, http_error_status_is_a_completed_answer_with_status_and_body) {
  auto missing = HttpRequest::Get(Url("/missing"));
  auto failing = HttpRequest::Get(Url("/fail"));
  client_.Send(missing);
  client_.Send(failing);
  ASSERT_TRUE(PumpUntilDone(client_, {missing.get(), failing.get()}));
  EXPECT_EQ(missing->result(), HttpResult::ProtocolError);
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->body(), "nope");
  EXPECT_EQ(missing->error(), "");
  EXPECT_EQ(failing->result(), HttpResult::ProtocolError);
  EXPECT_EQ(failing->responseCode(), 503);
  EXPECT_EQ(failing->body(), "{\"error\":\"busy\"}");
}

TEST_F(HttpClientTest, redirects_are_followed_unless_the_limit_is_zero) {
  auto followed = Run(HttpRequest::Get(Url("/redirect")));
  EXPECT_EQ(followed->responseCode(), 200);
  EXPECT_EQ(followed->body(), "hello world");
  EXPECT_FALSE(followed->GetResponseHeader("Location")) << "headers are those of the final answer";

  auto kept = HttpRequest::Get(Url("/redirect"));
  // With a limit of zero the 302 itself is the final answer. It counts as Success, so only the
  // status code and the Location header tell the caller that there is more to fetch.
  kept->SetRedirectLimit(0);
  Run(kept);
  EXPECT_EQ(kept->result(), HttpResult::Success);
  EXPECT_EQ(kept->responseCode(), 302);
  EXPECT_TRUE(kept->GetResponseHeader("location"));
}

TEST_F(HttpClientTest, progress_callbacks_see_growing_byte_counts) {
  auto download = HttpRequest::Get(Url("/big"));
  std::vector<HttpProgress> seen;
  // Copies the counters at each call, since the request goes on changing its own. The last copy
  // must show the full size, so a final callback has to come after the last byte.
  download->SetProgressCallback([&](const HttpRequest& r) { seen.push_back(r.transferProgress()); });
  Run(download);
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].downloadedBytes, seen[i - 1].downloadedBytes);
  EXPECT_EQ(seen.back().downloadedBytes, kBigBody);
  EXPECT_EQ(seen.back().downloadTotalBytes, kBigBody);
  EXPECT_EQ(download->body().size(), kBigBody);

  // An upload of 2097152 bytes takes many writes. The server answers with the size it received,
  // which is checked apart from the client's own counters.
  auto upload = HttpRequest::Post(Url("/size"), std::string(2 * kBigBody, 'u'), "application/octet-stream");
  std::uint64_t uploaded = 0;
  upload->SetProgressCallback([&](const HttpRequest& r) { uploaded = r.transferProgress().uploadedBytes; });
  Run(upload);
  EXPECT_EQ(upload->body(), std::to_string(2 * kBigBody));
  EXPECT_EQ(uploaded, 2 * kBigBody);
  EXPECT_EQ(upload->transferProgress().uploadTotalBytes, 2 * kBigBody);
  EXPECT_FLOAT_EQ(upload->uploadProgress(), 1.f);
}

TEST_F(HttpClientTest, completion_callbacks_run_once_inside_poll_and_a_throwing_one_spares_the_rest) {
  LogCapture log;
  auto first = HttpRequest::Get(Url("/hello"));
  auto second = HttpRequest::Get(Url("/hello"));
  int firstCalls = 0;
  int secondCalls = 0;
  first->SetCompletedCallback([&](HttpRequest& r) {
    ++firstCalls;
    EXPECT_TRUE(r.isDone());
    // The exception has to be caught and logged inside Poll. If it escaped, the second request's
    // callback could be skipped and the pump would end in this test.
    throw InvalidOperationException("listener broke");
  });
  second->SetCompletedCallback([&](HttpRequest&) { ++secondCalls; });
  client_.Send(first);
  client_.Send(second);
  EXPECT_EQ(firstCalls + secondCalls, 0) << "nothing runs before Poll";
  ASSERT_TRUE(PumpUntilDone(client_, {first.get(), second.get()}));
  // One more poll after both are done would expose a callback that is run again for a finished
  // request.
  client_.Poll();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
  auto logged = log.Messages(LogType::Exception);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("listener broke"), std::string::npos);
}

// Here the test plays the scheduler: it advances the routine by hand, waits on what the routine
// yielded, and advances it again. The request and the output reference are passed as parameters,
// so they do not depend on the temporary lambda.
TEST_F(HttpClientTest, a_routine_can_yield_the_request_and_resume_when_done) {
  auto request = HttpRequest::Get(Url("/hello"));
  client_.Send(request);
  std::string seen;
  auto routine = [](std::shared_ptr<HttpRequest> r, std::string& out) -> Coroutine {
    co_yield r;
    out = r->body();
  }(request, seen);
  // Runs the routine up to its co_yield. True means that it is suspended and has an instruction to
  // wait on.
  ASSERT_TRUE(routine.MoveNext());
  auto* wait = dynamic_cast<AsyncOperation*>(routine.Current().instruction().get());
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(testing::PumpUntil(client_, [&] { return wait->isDone(); }));
  // False means that the routine ran to its end, so the output string has been filled by now.
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(seen, "hello world");
}

// The server announces 1048576 bytes against a limit of 1000. The failure must also hide the
// status and headers, so that no caller takes a refused answer for a usable one.
TEST_F(HttpClientTest, an_announced_oversize_body_fails_without_exposing_any_of_it) {
  auto request = HttpRequest::Get(Url("/big"));
  request->SetMaxResponseBytes(1000);
  Run(request);
  EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
  EXPECT_EQ(request->error(), "The response body exceeds the limit of 1000 bytes");
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(request->body(), "");
  EXPECT_TRUE(request->responseHeaders().empty());
}

// The limit is inclusive: "hello world" has 11 bytes, so 11 passes and 10 fails. The HEAD request
// guards against judging by the announced length alone, since its 1048576 bytes never arrive.
TEST_F(HttpClientTest, a_body_of_exactly_the_limit_is_taken_in) {
  auto exact = HttpRequest::Get(Url("/hello"));
  exact->SetMaxResponseBytes(11);
  auto over = HttpRequest::Get(Url("/hello"));
  over->SetMaxResponseBytes(10);
  auto head = HttpRequest::Head(Url("/big"));
  head->SetMaxResponseBytes(10);  // a HEAD answer announces a length but carries no body
  for (auto& r : {exact, over, head}) client_.Send(r);
  ASSERT_TRUE(PumpUntilDone(client_, {exact.get(), over.get(), head.get()}));
  EXPECT_EQ(exact->result(), HttpResult::Success);
  EXPECT_EQ(exact->body(), "hello world");
  EXPECT_EQ(over->result(), HttpResult::DataProcessingError);
  EXPECT_EQ(head->result(), HttpResult::Success) << head->error();
}

// The changes are tried right after Send, before any poll, so the freeze has to start with Send
// itself and not with the first network activity.
TEST_F(HttpClientTest, set_up_is_frozen_once_sent_and_a_request_is_sent_once) {
  auto request = HttpRequest::Get(Url("/hello"));
  client_.Send(request);
  EXPECT_THROW(client_.Send(request), InvalidOperationException);
  EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), InvalidOperationException);
  EXPECT_THROW(request->SetTimeout(1), InvalidOperationException);
  EXPECT_THROW(request->SetBody("late"), InvalidOperationException);
  EXPECT_THROW(client_.Send(nullptr), ArgumentNullException);
  EXPECT_TRUE(PumpUntilDone(client_, {request.get()}));
}

// Header names, values and methods are checked when they are set, so nothing is sent here. A line
// break in a value would start a new header line, and a space or colon in a name would change how
// the line is parsed.
TEST(HttpRequest, refuses_header_and_method_injection) {
  auto request = HttpRequest::Get("http://127.0.0.1:1/");
  EXPECT_THROW(request->SetRequestHeader("X-A", "v\r\nX-Injected: 1"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("X-A", "v\nX"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("X A", "v"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("X-A:", "v"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("", "v"), ArgumentException);
  EXPECT_THROW(HttpRequest::Create("GET /x HTTP/1.1\r\n", "http://127.0.0.1:1/"), ArgumentException);
  EXPECT_THROW(HttpRequest::Create("", "http://127.0.0.1:1/"), ArgumentException);
}

TEST(HttpClient, only_http_and_https_addresses_are_fetched) {
  HttpClient client;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
    auto request = HttpRequest::Get(url);
    bool called = false;
    request->SetCompletedCallback([&](HttpRequest&) { called = true; });
    // Send does not throw for an address it will not fetch. The request fails like any other, with
    // its callback run by the next Poll, so callers need just one error path.
    client.Send(request);
    client.Poll();
    EXPECT_TRUE(request->isDone()) << url;
    EXPECT_TRUE(called) << url;
    EXPECT_EQ(request->result(), HttpResult::ConnectionError) << url;
    EXPECT_EQ(request->body(), "");
  }
}

TEST(HttpClient, refused_connection_is_a_connection_error) {
  HttpClient client;
  auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/");
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->responseCode(), 0);
  // The status stays 0 because no answer came. The error text and the false timedOut() let a
  // caller tell a refusal from a server that is too slow.
  EXPECT_NE(request->error(), "");
  EXPECT_FALSE(request->timedOut());
}

TEST(HttpClient, total_time_out_fires_on_a_server_that_never_answers) {
  RawServer server(RawServer::Mode::Silent);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  request->SetTimeout(0.3);
  auto start = Clock::now();
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_TRUE(request->timedOut()) << request->error();
  // The bounds sit around the 0.3 s limit: 0.25 allows for timer rounding, and 2.0 for a busy
  // machine.
  EXPECT_GE(SecondsSince(start), 0.25);
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_NE(server.FirstRequest().find("GET / HTTP/1.1"), std::string::npos) << "the connection was made";
}

TEST(HttpClient, total_time_out_fires_on_a_dripping_body_and_drops_the_partial_answer) {
  RawServer server(RawServer::Mode::Drip);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  // The total limit counts from the start and is not renewed by arriving bytes, unlike a stall
  // limit. The drip would otherwise keep this request alive for a very long time.
  request->SetTimeout(0.5);
  auto start = Clock::now();
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_TRUE(request->timedOut());
  EXPECT_GT(request->transferProgress().downloadedBytes, 0u) << "bytes did arrive";
  // The progress counters outlive the failure and still show the announced 100000 bytes, while
  // status and body are withheld.
  EXPECT_EQ(request->transferProgress().downloadTotalBytes, 100000u);
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(request->body(), "");
}

TEST(HttpClient, body_limit_ends_an_endless_body) {
  RawServer server(RawServer::Mode::Endless);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  request->SetMaxResponseBytes(256 * 1024);
  // A backstop: if the body limit did not work, the request would time out as a ConnectionError
  // and the result check below would fail, instead of the body growing on.
  request->SetTimeout(5);
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
  EXPECT_EQ(request->error(), "The response body exceeds the limit of 262144 bytes");
  EXPECT_EQ(request->body(), "");
}

TEST(HttpClient, an_endless_header_block_is_refused) {
  std::string reply = "HTTP/1.1 200 OK\r\n";
  // Each line takes 74 to 77 bytes, so 5000 of them make about 384000, well above the limit of
  // 262144. The block does end, so a client without the limit would report Success here.
  for (int i = 0; i < 5000; ++i) reply += "X-Filler-" + std::to_string(i) + ": " + std::string(60, 'h') + "\r\n";
  reply += "Content-Length: 0\r\n\r\n";
  RawServer server(RawServer::Mode::Reply, reply);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::DataProcessingError) << request->error();
  EXPECT_EQ(request->error(), "The response headers exceed the limit of 262144 bytes");
  EXPECT_TRUE(request->responseHeaders().empty());
}

TEST(HttpClient, connect_time_out_fires_when_the_connection_is_never_accepted) {
  // The listener leaves connections unaccepted, so the request hangs while connecting and the
  // connect limit has to end it. No total limit is set that could do so instead.
  testing::FullBacklogListener listener;
  HttpClient client;
  auto request = HttpRequest::Get(listener.Url());
  request->SetConnectTimeout(0.3);
  auto start = Clock::now();
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_TRUE(request->timedOut()) << request->error();
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(HttpClient, abort_ends_a_running_request_at_once_and_calls_back_at_the_next_poll) {
  RawServer server(RawServer::Mode::Silent);
  HttpClient client;
  auto request = HttpRequest::Get(server.Url());
  int calls = 0;
  request->SetCompletedCallback([&](HttpRequest& r) {
    ++calls;
    EXPECT_EQ(r.result(), HttpResult::Aborted);
  });
  client.Send(request);
  // Waits until the server has seen the request, so that Abort meets a transfer that is really
  // running and not one still to be started.
  ASSERT_TRUE(testing::PumpUntil(client, [&] { return !server.FirstRequest().empty(); }));
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::Aborted);
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(client.activeCount(), 0u);
  // Abort changes the state at once but leaves the callback to Poll, so user code does not run
  // from within the Abort call.
  EXPECT_EQ(calls, 0);
  client.Poll();
  // Aborting a finished request must do nothing: the count stays at one even after another poll.
  request->Abort();
  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->result(), HttpResult::Aborted);
}

TEST(HttpClient, a_request_aborted_before_sending_cannot_be_sent) {
  HttpClient client;
  auto request = HttpRequest::Get("http://127.0.0.1:1/");
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::Aborted);
  EXPECT_THROW(client.Send(request), InvalidOperationException);
}

TEST(HttpClient, shutting_down_aborts_requests_in_flight_without_callbacks) {
  RawServer server(RawServer::Mode::Silent);
  auto request = HttpRequest::Get(server.Url());
  bool called = false;
  {
    HttpClient client;
    request->SetCompletedCallback([&](HttpRequest&) { called = true; });
    client.Send(request);
    client.Poll();
  }
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::Aborted);
  EXPECT_FALSE(called);
}

TEST(HttpClient, requests_go_through_the_configured_proxy) {
  RawServer proxy(RawServer::Mode::Reply,
                  "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nproxied");
  HttpClient client;
  client.SetProxy("127.0.0.1", proxy.port());
  // Names under .invalid never resolve, so the answer can only have come through the proxy.
  auto request = HttpRequest::Get("http://game.invalid/path?q=1");
  client.Send(request);
  ASSERT_TRUE(PumpUntilDone(client, {request.get()}));
  EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
  EXPECT_EQ(request->body(), "proxied");
  // A proxy is sent the whole address in the request line instead of just the path. The rfind with
  // position 0 is a starts-with test, so 0 means that the request begins with this line.
  EXPECT_EQ(proxy.FirstRequest().rfind("GET http://game.invalid/path?q=1 HTTP/1.1\r\n", 0), 0u)
      << proxy.FirstRequest();

  EXPECT_THROW(client.SetProxy("127.0.0.1", 0), ArgumentOutOfRangeException);
  EXPECT_THROW(client.SetProxy("bad host", 8080), ArgumentException);
}

}  // namespace
}  // namespace engine
