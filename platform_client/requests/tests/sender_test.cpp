// The sender against loopback platform servers: one for the API host, one for the
// fallback host, and a fresh sender per test (its failure count never resets).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include "engine/runtime/exceptions.h"
#include "engine/testing/run_routine.h"
#include "foundation/routines/future.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/service_log_recorder.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "platform_client/requests/vyx_request_factory.h"
#include "platform_client/requests/vyx_signing_handler.h"
#include "tools/platform_server/platform_server.h"

namespace {

using platform_testing::Fault;
using platform_testing::PlatformServer;

// How one run of a send routine finished. The response is filled in only when the routine ended by
// itself, so a run cut off at its time limit leaves it empty.
struct Outcome {
  std::shared_ptr<VyxResponse> response;
  std::exception_ptr error;

  // Rethrows the stored exception and catches it as E, so a class derived from E matches too. No
  // error, or an error of another type, gives nullptr.
  template <class E>
  const E* ErrorAs() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const E& e) {
      static thread_local std::string keep;
      keep = e.what();
      return &e;
    } catch (...) {
    }
    return nullptr;
  }
  std::string ErrorType() const { return error ? engine::ExceptionTypeName(error) : "none"; }
  std::string ErrorMessage() const { return error ? engine::ExceptionMessage(error) : ""; }
};

// Drives the sender by hand: a test builds a request with the helpers, points it at one of the two
// servers, and steps the world until the routine ends. What arrived is then read from the servers'
// own request records.
class SenderTest : public ::testing::Test {
 protected:
  // Uses the credentials the given server was set up with, so a request signed with this password
  // verifies there.
  std::shared_ptr<UserContext> Issued(const PlatformServer& server) const {
    const auto& c = server.options().credentials;
    return std::make_shared<UserContext>(c.userId, c.deviceId, c.password);
  }
  // The builders produce https requests for the default host; both are replaced here because these
  // servers speak plain http on loopback. The same object is returned, so a test that keeps it can
  // read what sending wrote into it.
  std::shared_ptr<VyxRequest> To(const std::string& host, std::shared_ptr<VyxRequest> request) const {
    request->Protocol = "http";
    request->Host = host;
    return request;
  }
  // The signed request of these tests, with the body "{}". Its credentials come from api even when
  // host is the fallback, which must verify them as well when a request is resent.
  std::shared_ptr<VyxRequest> NewUser(const std::string& host) {
    return To(host, VyxRequestFactory::Authentication::CreateNewUserRequest(Issued(api)));
  }
  // The unsigned request of these tests: no body and an empty user context, so it needs no
  // credentials.
  std::shared_ptr<VyxRequest> SignIn(const std::string& host, int timeout = 10) {
    return To(host, VyxRequestFactory::Authentication::CreateSignInRequest(std::make_shared<UserContext>(), timeout));
  }

  // Steps the routine once per frame; `delta` is the real time each frame claims.
  // With mustEnd false it just steps for the wall-clock limit.
  Outcome Run(const VyxResponseRoutine& routine, double delta = 0.01, double wallLimit = 15, bool mustEnd = true) {
    Outcome out;
    // Two clocks run here: wallLimit bounds real time, while delta is what each frame reports to
    // the world. With a delta of 1.0, a five second time-out is reached after about five frames, a
    // few milliseconds of real time.
    const auto run = engine::testing::RunRoutine(
        *routine,
        [&] {
          // Gives the transfer real time between frames; without the pause, the claimed time would
          // race ahead of the network.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          world.Step(delta);
        },
        {.seconds = wallLimit});
    out.error = run.error;
    if (run.ended) out.response = routine->TypedCurrent();
    if (run.outOfTime && mustEnd) ADD_FAILURE() << "the routine did not end";
    return out;
  }
  Outcome Send(std::shared_ptr<VyxRequest> request, double delta = 0.01) {
    return Run(sender.Send(std::move(request)), delta);
  }

  engine::TestWorld world;
  engine::HttpClient client;
  ServiceLogRecorder log;
  PlatformServer api;
  PlatformServer fallback;
  // Declared last because its initializer reads api, client and fallback, and members are built in
  // declaration order. They are destroyed in reverse, so the sender goes before the client and
  // servers it works with.
  VyxNetworkingLoomWebRequest sender{api.options().gameId, client, VyxHosts{api.Host(), fallback.Host()}};
};

TEST_F(SenderTest, a_signed_request_is_verified_by_the_server_and_its_signed_answer_accepted) {
  // Kept because sending writes the Signature and Timestamp into this object, and both are
  // compared with what the server saw.
  auto request = NewUser(api.Host());
  Outcome out = Send(request);
  ASSERT_TRUE(out.response) << out.ErrorType() << ": " << out.ErrorMessage();
  EXPECT_EQ(out.response->StatusCode, 200);
  EXPECT_EQ(out.response->BodyString, "{}");
  EXPECT_FALSE(out.response->HasError());
  auto seen = api.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].verified);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/users");
  EXPECT_EQ(seen[0].body, "{}");  // the bytes signed are the bytes sent
  EXPECT_EQ(seen[0].headers.Get("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].headers.Get("X-VYX-ID"), api.options().gameId);
  EXPECT_TRUE(seen[0].headers.Contains("X-Client-Version"));
  EXPECT_TRUE(PlatformServer::IsDateForm(seen[0].headers.Get("X-VYX-DATE").value_or("")));
  // Authorization carries the device id and the signature; the user id is part of the signed text
  // instead.
  EXPECT_EQ(seen[0].headers.Get("Authorization"),
            "VYX " + api.options().credentials.deviceId + ":" + *request->Signature);
  // The server's own canonical text is the client's.
  EXPECT_EQ(PlatformServer::CanonicalRequestText(seen[0], "/users"),
            VyxSigningHandler::BuildStringToSign(HttpMethod::POST, "{}", "application/json", api.options().gameId,
                                                 api.options().credentials.userId, "/users", request->Timestamp));
  EXPECT_TRUE(out.response->Signature.has_value());
  EXPECT_EQ(out.response->ContentType, "application/json");
  EXPECT_EQ(sender.FailureCount(), 0);
  EXPECT_EQ(fallback.RequestCount(), 0u);
}

TEST_F(SenderTest, the_unsigned_sign_ins_receive_the_issued_credentials) {
  for (auto request : {SignIn(api.Host()), To(api.Host(), VyxRequestFactory::Authentication::CreateFacebookSignInRequest(
                                                               std::make_shared<UserContext>(), "fb1", "token", 10))}) {
    Outcome out = Send(request);
    ASSERT_TRUE(out.response) << out.ErrorMessage();
    auto body = out.response->ParseBody();
    // ParseBody gives null for a body that is not a JSON object, so this must hold before the
    // password is read.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetString("password", ""), api.options().credentials.password);
    EXPECT_FALSE(out.response->Signature.has_value());  // unsigned requests get unsigned answers
  }
  auto seen = api.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].signedRequest);
  EXPECT_EQ(seen[0].headers.Get("X-VYX-ID"), api.options().gameId);  // a user context, empty as it is
  EXPECT_EQ(seen[1].body, R"({"token":"token"})");
  EXPECT_EQ(seen[1].target, "/devices/facebook/fb1");
}

// An empty component, there only because a future is started on one.
struct Runner : engine::Component {};

TEST_F(SenderTest, a_future_over_the_send_routine_gives_the_response_or_the_failure) {
  auto runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
  using ResponseFuture = Future<std::shared_ptr<VyxResponse>>;
  // Declared before the futures because the failure callback writes to it by reference, so it
  // outlives them.
  std::exception_ptr seen;
  auto ok = std::make_shared<ResponseFuture>(sender.Send(NewUser(api.Host())))->Start(runner);
  // The failing sign-in is addressed to the fallback host directly, where a 500 is not resent and
  // reaches the future as it is.
  fallback.SetFault("/devices", Fault{.status = 500});
  auto failed =
      std::make_shared<ResponseFuture>(sender.Send(SignIn(fallback.Host())), [&](std::exception_ptr e) { seen = e; })
          ->Start(runner);
  auto start = std::chrono::steady_clock::now();
  // The same world steps advance both futures. The loop also stops after ten real seconds, and the
  // assertions below then report whichever future is still open.
  while ((!ok->IsCompleted() || !failed->IsCompleted()) && engine::testing::SecondsSince(start) < 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(0.01);
  }
  ASSERT_TRUE(ok->IsRanToCompletion());
  ASSERT_NE(ok->Result(), nullptr);
  EXPECT_EQ(ok->Result()->StatusCode, 200);
  ASSERT_TRUE(failed->IsFaulted());
  EXPECT_EQ(engine::ExceptionTypeName(seen), "Zintu.Vyx.VyxServerException");
}

TEST_F(SenderTest, a_request_signed_with_the_wrong_password_gets_401_as_a_response) {
  auto request = NewUser(api.Host());
  // Changing the password after the request was built still takes effect, because signing happens
  // while sending and not in the builder.
  request->UserContext->SetPassword("not the issued one");
  Outcome out = Send(request);
  ASSERT_TRUE(out.error);  // the 401 answer is not signed by the server, so the check refuses it
  EXPECT_EQ(out.ErrorType(), "Zintu.Vyx.VyxInvalidSignatureException");
  ASSERT_EQ(api.RequestCount(), 1u);
  EXPECT_FALSE(api.Requests()[0].verified);
  EXPECT_EQ(api.Requests()[0].status, 401);
  // An unsigned request sees the 401 as a response with an error.
  api.SetAnswer("/devices", {401, R"({"error":"nope"})"});
  Outcome unsignedOut = Send(SignIn(api.Host()));
  ASSERT_TRUE(unsignedOut.response);
  EXPECT_EQ(unsignedOut.response->StatusCode, 401);
  EXPECT_TRUE(unsignedOut.response->HasError());
}

TEST_F(SenderTest, a_tampered_or_missing_answer_signature_is_refused_and_never_resent) {
  // A wrong signature and a missing one must end alike, in the same exception with the path as its
  // file name and empty content.
  for (bool missing : {false, true}) {
    Fault fault;
    (missing ? fault.omitSignature : fault.wrongSignature) = true;
    api.SetFault("/users", fault);
    Outcome out = Send(NewUser(api.Host()));
    const auto* invalid = out.ErrorAs<VyxInvalidSignatureException>();
    ASSERT_NE(invalid, nullptr) << out.ErrorType();
    EXPECT_EQ(invalid->FileName(), "/users");
    EXPECT_EQ(invalid->Content(), "");
  }
  // Two passes, two requests: neither was resent. A refused signature does not count as a failure
  // of the API host either.
  EXPECT_EQ(api.RequestCount(), 2u);
  EXPECT_EQ(fallback.RequestCount(), 0u);
  EXPECT_EQ(sender.FailureCount(), 0);
}

TEST_F(SenderTest, statuses_below_500_are_responses_and_from_500_server_errors) {
  struct Case {
    int status;
    bool response;
    const char* message;
  };
  // The cases sit on both sides of the border: 499 is still a response, 500 is the first server
  // error. 599 has no status name, so its message shows the bare number.
  const Case cases[] = {
      {200, true, ""},
      {204, true, ""},
      {302, true, ""},
      {404, true, ""},
      {499, true, ""},
      {500, false, "Server returned status code: InternalServerError"},
      {503, false, "Server returned status code: ServiceUnavailable"},
      {599, false, "Server returned status code: 599"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Addressed to the fallback host: no resend muddles the outcome.
    Fault fault;
    fault.status = c.status;
    fallback.SetFault("/devices", fault);
    Outcome out = Send(SignIn(fallback.Host()));
    if (c.response) {
      ASSERT_TRUE(out.response) << out.ErrorMessage();
      EXPECT_EQ(out.response->StatusCode, c.status);
      // HasError starts at 400, so the 302 is a response without an error, while 404 and 499 are
      // responses with one.
      EXPECT_EQ(out.response->HasError(), c.status >= 400);
    } else {
      const auto* server = out.ErrorAs<VyxServerException>();
      ASSERT_NE(server, nullptr) << out.ErrorType();
      EXPECT_EQ(server->StatusCode(), c.status);
      EXPECT_EQ(out.ErrorMessage(), c.message);
    }
  }
  // Three of the cases were server errors, yet the count is still 0: failures on the fallback host
  // are not counted.
  EXPECT_EQ(sender.FailureCount(), 0);
}

TEST_F(SenderTest, the_fallback_resend_reuses_the_signed_request_and_the_count_moves_traffic_over) {
  Fault unavailable;
  unavailable.status = 503;
  api.SetFault("/users", unavailable);
  // Kept to show that the resend rewrites Host on this same object, with the headers it already
  // has.
  auto first = NewUser(api.Host());
  Outcome out = Send(first);
  ASSERT_TRUE(out.response) << out.ErrorType() << ": " << out.ErrorMessage();
  EXPECT_EQ(sender.FailureCount(), 1);
  EXPECT_EQ(first->Host, fallback.Host());
  ASSERT_EQ(fallback.RequestCount(), 1u);
  // Same headers, same signature: the host is not signed, so the fallback verifies it.
  EXPECT_TRUE(fallback.Requests()[0].verified);
  EXPECT_EQ(fallback.Requests()[0].headers.Get("Authorization"), api.Requests()[0].headers.Get("Authorization"));
  EXPECT_EQ(fallback.Requests()[0].headers.Get("X-VYX-DATE"), api.Requests()[0].headers.Get("X-VYX-DATE"));

  // The next new request still goes to the API host, and fails there a second time.
  api.SetFault("/devices", Fault{.status = 500});
  ASSERT_TRUE(Send(SignIn(api.Host())).response);
  // One counted failure was not enough to skip the API host: this sign-in went there, got the 500,
  // raised the count from 1 to 2 and was then answered by the fallback.
  EXPECT_EQ(sender.FailureCount(), 2);
  EXPECT_EQ(api.RequestCount(), 2u);
  EXPECT_EQ(fallback.RequestCount(), 2u);

  // From the second counted failure on, new requests go straight to the fallback host.
  auto third = SignIn(api.Host());
  ASSERT_TRUE(Send(third).response);
  EXPECT_EQ(third->Host, fallback.Host());
  EXPECT_EQ(api.RequestCount(), 2u);
  EXPECT_EQ(fallback.RequestCount(), 3u);
  // The success on the fallback host does not lower the count, so traffic stays there for this
  // sender.
  EXPECT_EQ(sender.FailureCount(), 2);
}

TEST_F(SenderTest, a_failure_of_the_resend_or_on_another_host_reaches_the_caller) {
  api.SetFault("/devices", Fault{.status = 502});
  fallback.SetFault("/devices", Fault{.status = 504});
  // The API host answers 502, the resend gets 504, and the caller sees the later failure,
  // GatewayTimeout. The count rises by one, not two, since the second failure happened on the
  // fallback host.
  Outcome out = Send(SignIn(api.Host()));
  ASSERT_NE(out.ErrorAs<VyxServerException>(), nullptr);
  EXPECT_EQ(out.ErrorMessage(), "Server returned status code: GatewayTimeout");
  EXPECT_EQ(sender.FailureCount(), 1);

  fallback.SetFault("/devices", Fault{.status = 500});
  Outcome direct = Send(SignIn(fallback.Host()));
  ASSERT_NE(direct.ErrorAs<VyxServerException>(), nullptr);
  // One request is the resend from the first half of the test, the other is this direct one.
  EXPECT_EQ(fallback.RequestCount(), 2u);  // not resent
  EXPECT_EQ(sender.FailureCount(), 1);
}

TEST_F(SenderTest, a_network_error_without_status_is_an_unknown_network_error_and_falls_back) {
  // Nothing answers on this port, so the failure has no HTTP status. The address is not the API
  // host of the fixture's sender, so the error goes straight to the caller.
  const std::string closed = "127.0.0.1:" + std::to_string(engine::testing::ClosedPort());
  Outcome out = Send(SignIn(closed));
  ASSERT_NE(out.ErrorAs<VyxUnknownNetworkException>(), nullptr) << out.ErrorType();
  EXPECT_FALSE(out.ErrorMessage().empty());

  // The same dead address is the API host of this second sender, and now the same failure leads to
  // a resend and is counted.
  VyxNetworkingLoomWebRequest closedApi(api.options().gameId, client, VyxHosts{closed, fallback.Host()});
  Outcome resent = Run(closedApi.Send(SignIn(closed)));
  ASSERT_TRUE(resent.response) << resent.ErrorMessage();
  EXPECT_EQ(closedApi.FailureCount(), 1);

  // A connection lost in the middle of the answer is an error too; the part already received is
  // not handed out as a response.
  fallback.SetFault("/devices", Fault{.dropWithinAnswer = true});
  Outcome dropped = Send(SignIn(fallback.Host()));
  EXPECT_NE(dropped.ErrorAs<VyxUnknownNetworkException>(), nullptr) << dropped.ErrorType();
}

TEST_F(SenderTest, an_endless_answer_ends_as_an_unknown_network_error_at_the_size_limit) {
  // Bytes keep arriving, so the time-outs for missing progress have no cause to fire, and they
  // would show as exception types of their own. The type checked below therefore tells the two
  // endings apart.
  engine::testing::RawServer endless(engine::testing::RawServer::Mode::Endless);
  Outcome out = Send(SignIn("127.0.0.1:" + std::to_string(endless.port())));
  EXPECT_NE(out.ErrorAs<VyxUnknownNetworkException>(), nullptr) << out.ErrorType();
}

TEST_F(SenderTest, no_progress_within_the_connect_time_out_aborts_with_the_connect_time_out) {
  engine::testing::RawServer silent(engine::testing::RawServer::Mode::Silent);
  const std::string host = "127.0.0.1:" + std::to_string(silent.port());
  // The version comes before the last argument in the path: "g", "t", "1" turn into /g/1/t. The
  // empty last string leaves the URL without a query. A GET without a body moves no byte, which
  // makes this a connect time-out.
  auto request = To(host, VyxRequestFactory::ConfigService::CreateFetchConfigRequest("", "g", "t", "1", "", 5));
  // Each frame claims half a second, so the five second limit is reached after about ten frames.
  Outcome out = Send(request, 0.5);
  ASSERT_NE(out.ErrorAs<VyxConnectTimeoutException>(), nullptr) << out.ErrorType();
  EXPECT_EQ(out.ErrorMessage(), "Connection time out occured for url: http://" + host + "/config/v2/patched/g/1/t");
}

TEST_F(SenderTest, a_redirect_to_another_host_is_not_followed_and_the_players_headers_stay_home) {
  // Atomic because the handler counts on a server thread while the test reads the value on its
  // own.
  std::atomic<int> reached{0};
  auto other = std::make_unique<httplib::Server>();
  other->Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++reached;
    res.set_content("{}", "application/json");
  });
  engine::testing::TestServer elsewhere(std::move(other), false, 1, "127.0.0.2");
  auto redirector = std::make_unique<httplib::Server>();
  const std::string target = elsewhere.Url("/devices");
  // A 307 keeps method and body, so a client that followed it would arrive at the other server as
  // a POST and be counted by the handler there. With a status that may turn into a GET, the POST
  // handler could miss it.
  redirector->Post(".*", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target, 307); });
  engine::testing::TestServer origin(std::move(redirector));

  Outcome out = Send(SignIn("127.0.0.1:" + std::to_string(origin.port())));
  EXPECT_EQ(reached.load(), 0);
  ASSERT_TRUE(out.response) << out.ErrorType() << ": " << out.ErrorMessage();
  // The redirect is below 500, so it comes back as an ordinary response.
  EXPECT_EQ(out.response->StatusCode, 307);
}

// Liveliness is judged by bytes moved (up plus down) alone: a request whose body went out
// to a server that never answers is a read time-out; the sign-in, which has no body, sends
// no counted byte and stays a connect time-out.
TEST_F(SenderTest, a_server_that_takes_a_body_and_never_answers_is_a_read_time_out) {
  engine::testing::RawServer silent(engine::testing::RawServer::Mode::Silent);
  const std::string host = "127.0.0.1:" + std::to_string(silent.port());
  struct Case {
    std::shared_ptr<VyxRequest> request;
    bool read;
  };
  for (auto& c : {Case{NewUser(host), true}, Case{SignIn(host, 5), false}}) {
    // Gives both cases the same limit; the new-user builder sets 60 seconds by itself.
    c.request->TimeoutInSeconds = 5;
    // One routine is driven in two stages, so it is kept outside Run. The first stage lasts 0.3
    // real seconds with at least a millisecond per frame, so it claims at most about 0.3 of the
    // five seconds and cannot cause the time-out itself.
    auto routine = sender.Send(c.request);
    // Real frames until the request is out, then frames that claim a second each.
    Outcome early = Run(routine, 0.001, 0.3, /*mustEnd=*/false);
    ASSERT_FALSE(early.error) << early.ErrorType() << ": " << early.ErrorMessage();
    // Nothing more arrives from here on, so about five frames of one claimed second each use up
    // the limit.
    Outcome out = Run(routine, 1.0);
    const std::string url = "http://" + host + c.request->Path.value_or("");
    if (c.read) {
      ASSERT_NE(out.ErrorAs<VyxReadTimeoutException>(), nullptr) << out.ErrorType() << ": " << out.ErrorMessage();
      EXPECT_EQ(out.ErrorMessage(), "Read time out occured for url: " + url);
    } else {
      ASSERT_NE(out.ErrorAs<VyxConnectTimeoutException>(), nullptr) << out.ErrorType() << ": " << out.ErrorMessage();
    }
  }
}

TEST_F(SenderTest, an_answer_that_stalls_past_the_read_time_out_aborts_with_the_read_time_out) {
  // The stall of 30 seconds outlasts the 15 real seconds that Run allows, so the rest of the
  // answer cannot end the routine in time; only the read time-out can.
  fallback.SetFault("/devices", Fault{.stallWithinAnswer = 30});
  auto routine = sender.Send(SignIn(fallback.Host(), 5));
  // Real frames first, until the first half of the answer is in ...
  Outcome early = Run(routine, 0.001, 0.3, /*mustEnd=*/false);
  ASSERT_FALSE(early.error) << early.ErrorType();
  // ... then frames that claim a second each.
  Outcome out = Run(routine, 1.0);
  // Half an answer has arrived, so bytes have moved and the limit counts as a read time-out,
  // although the sign-in itself has no body.
  ASSERT_NE(out.ErrorAs<VyxReadTimeoutException>(), nullptr) << out.ErrorType();
  EXPECT_EQ(out.ErrorMessage(), "Read time out occured for url: http://" + fallback.Host() + "/devices");
}

TEST_F(SenderTest, a_time_out_of_zero_never_times_out) {
  fallback.SetFault("/devices", Fault{.stallBeforeAnswer = 1.0});
  // The server holds the answer back for one real second. A hundred frames in that second already
  // claim 100,000 seconds, so any limit above zero that counted them would have fired.
  Outcome out = Send(SignIn(fallback.Host(), 0), 1000.0);  // each frame claims 1000 s
  ASSERT_TRUE(out.response) << out.ErrorType() << ": " << out.ErrorMessage();
  EXPECT_EQ(out.response->StatusCode, 200);
}

TEST_F(SenderTest, head_is_refused_before_sending_and_a_request_object_is_sent_once) {
  auto head = SignIn(fallback.Host());
  // Set on the finished request, because the sender makes this check when it is asked to send. The
  // request count below shows that nothing left the client.
  head->Method = HttpMethod::HEAD;
  Outcome out = Send(head);
  ASSERT_NE(out.ErrorAs<engine::NotSupportedException>(), nullptr) << out.ErrorType();
  EXPECT_EQ(out.ErrorMessage(), "Http Method HEAD is not supported.");
  EXPECT_EQ(fallback.RequestCount(), 0u);

  auto once = NewUser(fallback.Host());
  ASSERT_TRUE(Send(once).response);
  // The headers of the first send are still on the object, and adding them a second time is
  // refused as a duplicate. The fallback resend avoids this by reusing the headers as they are.
  Outcome again = Send(once);
  EXPECT_NE(again.ErrorAs<engine::ArgumentException>(), nullptr) << again.ErrorType();
  EXPECT_EQ(fallback.RequestCount(), 1u);
}

TEST_F(SenderTest, request_logging_is_off_by_default_and_never_shows_secrets) {
  // A separate recorder that starts at Info, so request and response lines are captured when
  // logging is on and their absence means something when it is off.
  ServiceLogRecorder info(Utilities::SeverityId::Info);
  ASSERT_TRUE(Send(NewUser(fallback.Host())).response);
  EXPECT_TRUE(info.All().empty());
  // The switch is static and so shared by the whole process; it is turned off again before the
  // lines are examined, or later tests would log as well.
  Utilities::Log::SetLogVyxRequest(true);
  ASSERT_TRUE(Send(NewUser(fallback.Host())).response);
  Utilities::Log::SetLogVyxRequest(false);
  auto lines = info.Lines(Utilities::SeverityId::Info);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "VYX Request: POST http://" + fallback.Host() + "/users");
  EXPECT_EQ(lines[1], "VYX Response: 200 OK\nEtag: <none>");
  // Goes through all recorded lines, not just the two at Info, since the password must not appear
  // at another severity either.
  for (const auto& line : info.All())
    EXPECT_EQ(line.find(fallback.options().credentials.password), std::string::npos) << line;
}

TEST(SenderHttps, certificates_are_checked_and_a_trusted_test_authority_is_accepted) {
  engine::TestWorld world;
  PlatformServer secure(PlatformServer::Options{.https = true});
  // Each pass gets its own client, so the authority added in the second pass cannot affect the
  // first.
  for (bool trusted : {false, true}) {
    engine::HttpClient client;
    if (trusted) client.AddTrustedCertificates(secure.AuthorityPem());
    // Neither name is contacted: the request is addressed to the secure server, which is not this
    // sender's API host, so a refused certificate is reported directly and not hidden by a resend.
    VyxNetworkingLoomWebRequest sender(secure.options().gameId, client, VyxHosts{"api.test", "v4.test"});
    auto request = VyxRequestFactory::Authentication::CreateSignInRequest(std::make_shared<UserContext>(), 10);
    request->Host = secure.Host();
    auto routine = sender.Send(request);
    const std::exception_ptr error = engine::testing::RunRoutine(
                                         *routine,
                                         [&] {
                                           std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                           world.Step(0.01);
                                         },
                                         {.seconds = 10})
                                         .error;
    if (trusted) {
      ASSERT_FALSE(error) << engine::ExceptionMessage(error);
      ASSERT_NE(routine->TypedCurrent(), nullptr);
      EXPECT_EQ(routine->TypedCurrent()->StatusCode, 200);
    } else {
      ASSERT_TRUE(error);
      // A refused certificate has no exception type of its own; the caller sees it as a network
      // error without a status.
      EXPECT_EQ(engine::ExceptionTypeName(error), "Zintu.Vyx.VyxUnknownNetworkException");
    }
  }
}

}  // namespace
