/*
 * Checks, without sending a request, the parts that sending relies on: the text to sign and its
 * signature, the headers added beforehand, the URL and host rules, the exceptions, the certificate
 * check, response parsing and the request builders. Expected signatures are computed here from the
 * digest, HMAC and Base64 helpers, so a mismatch points at the text or the key and not at a stale
 * constant. The time to sign with is passed in, which keeps the results repeatable. The
 * certificate test also reads the system's authority bundle and skips its last check where there
 * is none.
 */
#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/hmac.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_certificates.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "platform_client/requests/vyx_assert.h"
#include "platform_client/requests/vyx_certificate_validator.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "platform_client/requests/vyx_request_factory.h"
#include "platform_client/requests/vyx_signing_handler.h"

namespace {

// A fixed time, so that the date line and every signature made from it come out the same in each
// run.
const engine::DateTime kWhen(1994, 11, 15, 8, 12, 31, 0, engine::DateTimeKind::Utc);

// Three different one-letter values show where each ends up: U in the signed text and its header,
// D in Authorization, P as the HMAC key alone.
std::shared_ptr<UserContext> User() { return std::make_shared<UserContext>("U", "D", "P"); }

TEST(VyxSigningHandler, the_date_is_rfc_1123_with_the_zone_written_minus_zero) {
  EXPECT_EQ(VyxSigningHandler::GetVyxDate(kWhen), "Tue, 15 Nov 1994 08:12:31 -0000");
  // This time is not marked as UTC, yet its clock fields are printed unchanged. One-digit days,
  // hours and minutes are padded to two digits.
  EXPECT_EQ(VyxSigningHandler::GetVyxDate(engine::DateTime(2027, 1, 3, 23, 5, 9)), "Sun, 03 Jan 2027 23:05:09 -0000");
}

TEST(VyxSigningHandler, a_post_signs_seven_lines_and_adds_the_authorization_header) {
  // No Content-Type is set here, yet the signed text contains application/json: signing fills it
  // in for a request with a body.
  VyxRequest request;
  request.Method = HttpMethod::POST;
  request.Path = "/users";
  request.Body = "{}";
  request.UserContext = User();
  VyxSigningHandler::SignRequest(request, kWhen, "game");
  // The order of the lines is part of the signature: method, body hash, content type, date, game
  // id, user id, path. The path has no line break after it.
  const std::string text = "POST\n" + engine::crypto::Md5Hex(std::string_view("{}")) +
                           "\napplication/json\nx-vyx-date:Tue, 15 Nov 1994 08:12:31 -0000\nx-vyx-id:game\n"
                           "x-vyx-user-id:U\n/users";
  EXPECT_EQ(
      VyxSigningHandler::BuildStringToSign(HttpMethod::POST, "{}", "application/json", "game", "U", "/users", kWhen),
      text);
  // The signature is the Base64 form of the raw HMAC bytes, while the body hash inside the text is
  // written in hex.
  const std::string signature = engine::crypto::Base64Encode(engine::crypto::HmacSha1("P", text));
  EXPECT_EQ(request.Signature, signature);
  EXPECT_EQ(request.Headers.Get("Authorization"), "VYX D:" + signature);
  EXPECT_EQ(request.Headers.Get("x-vyx-date"), "Tue, 15 Nov 1994 08:12:31 -0000");  // found case-insensitively
  EXPECT_EQ(request.Headers.Get("X-VYX-USER-ID"), "U");
  // Signing twice adds the same headers again: the duplicate is refused.
  EXPECT_THROW(VyxSigningHandler::SignRequest(request, kWhen, "game"), engine::ArgumentException);
}

TEST(VyxSigningHandler, a_delete_without_body_signs_and_sends_the_form_content_type_and_escaped_paths_sign_unescaped) {
  VyxRequest request;
  request.Method = HttpMethod::DELETE;
  // With IsUriEscaped set, the path is decoded for signing: "/kv/a%20b?x=1" is signed as "/kv/a
  // b?x=1", and the query stays part of the signed text.
  request.Path = "/kv/a%20b?x=1";
  request.IsUriEscaped = true;
  request.UserContext = User();
  VyxSigningHandler::SignRequest(request, kWhen, "game");
  EXPECT_EQ(request.Headers.Get("Content-Type"), "application/x-www-form-urlencoded");
  const std::string text = VyxSigningHandler::BuildStringToSign(
      HttpMethod::DELETE, "", "application/x-www-form-urlencoded", "game", "U", "/kv/a b?x=1", kWhen);
  EXPECT_EQ(request.Signature, VyxSigningHandler::BuildSignature("P", text));
  // An empty body has no hash at all, not the MD5 of zero bytes.
  EXPECT_EQ(VyxSigningHandler::GetMD5Hash(""), std::nullopt);
  EXPECT_EQ(VyxSigningHandler::NewLine("a"), "a\n");
  VyxRequest anonymous;
  // Asking for a signature without a user context is refused, since there is no password to sign
  // with.
  anonymous.UseSignature = true;
  EXPECT_THROW(VyxSigningHandler::SignRequest(anonymous, "game"), engine::ArgumentException);
}

TEST(VyxSigningHandler, the_answer_text_has_five_lines) {
  VyxResponse response("{\"a\":1}", 200);
  response.ContentType = "application/json; charset=utf-8";
  response.Timestamp = "Tue, 15 Nov 1994 08:12:31 -0000";
  // The content type enters the text whole, charset included; cutting it down would change the
  // signature.
  EXPECT_EQ(VyxSigningHandler::BuildSignedResponseString(response, "sig"),
            "200\n" + engine::crypto::Md5Hex(std::string_view("{\"a\":1}")) +
                "\napplication/json; charset=utf-8\nx-vyx-date:Tue, 15 Nov 1994 08:12:31 -0000\nsig");
  // Missing values leave their lines empty instead of dropping them, so the text still has five
  // lines: status, no hash, no content type, a date label without a date, and the closing text.
  VyxResponse empty("", 204);
  EXPECT_EQ(VyxSigningHandler::BuildSignedResponseString(empty, "s"), "204\n\n\nx-vyx-date:\ns");
}

TEST(VyxNetworking, normalising_adds_the_headers_in_order_and_never_replaces) {
  engine::HttpClient client(nullptr);
  VyxNetworkingLoomWebRequest sender("game", client, VyxHosts{"api.test", "v4.test"});
  struct Case {
    HttpMethod method;
    bool withUser;
    std::vector<std::string> names;
  };
  // All three requests carry an ETag, but the method decides its use: GET sends If-None-Match, PUT
  // sends If-Match, and POST sends neither. The expected names are listed in the order they are
  // added.
  const Case cases[] = {
      {HttpMethod::GET, false, {"If-None-Match", "X-Client-Version"}},
      {HttpMethod::PUT, true, {"X-VYX-ID", "Content-Type", "If-Match", "X-Client-Version"}},
      {HttpMethod::POST, true, {"X-VYX-ID", "Content-Type", "X-Client-Version"}},
  };
  for (const auto& c : cases) {
    VyxRequest request;
    request.Method = c.method;
    request.ETag = "\"v1\"";
    if (c.withUser) request.UserContext = User();
    // The GET stays without a body and therefore gets no Content-Type.
    if (c.method != HttpMethod::GET) request.Body = "{}";
    sender.NormalizeRequest(request);
    std::vector<std::string> names;
    for (const auto& field : request.Headers.Fields()) names.push_back(field.first);
    EXPECT_EQ(names, c.names);
    EXPECT_THROW(sender.NormalizeRequest(request), engine::ArgumentException);
  }
  VyxRequest own;
  own.UserContext = User();
  // A header the caller has set, even in another letter case, is left alone and is no duplicate
  // error. The throw in the loop above comes from normalising the same request twice.
  own.Headers.Add("x-vyx-id", "given");
  sender.NormalizeRequest(own);
  EXPECT_EQ(own.Headers.Get("X-VYX-ID"), "given");
}

TEST(VyxNetworking, plain_http_is_only_for_loopback_hosts_and_head_is_refused) {
  engine::HttpClient client(nullptr);
  VyxNetworkingLoomWebRequest sender("game", client);
  VyxRequest request;
  request.Path = "/x";
  request.Protocol = "http";
  // Plain http to a host outside this machine is refused when the request is built, before any
  // connection.
  request.Host = "api.example.com";
  EXPECT_THROW(sender.BuildRequest(request), engine::NotSupportedException);
  // A loopback host does not help a protocol other than http or https; fixing the protocol as well
  // makes the same request pass below.
  request.Protocol = "ftp";
  request.Host = "127.0.0.1";
  EXPECT_THROW(sender.BuildRequest(request), engine::NotSupportedException);
  request.Protocol = "http";
  request.Host = "127.0.0.1:8080";
  EXPECT_EQ(sender.BuildRequest(request)->url(), "http://127.0.0.1:8080/x");
  request.Method = HttpMethod::HEAD;
  try {
    sender.BuildRequest(request);
    ADD_FAILURE();
  } catch (const engine::NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "Http Method HEAD is not supported.");
  }
  // The port is optional, and an IPv6 address stands in brackets so that its colons are not taken
  // for the port.
  for (const char* host : {"127.0.0.1", "localhost:1", "[::1]:80", "[::1]"})
    EXPECT_TRUE(VyxNetworkingLoomWebRequest::IsLoopbackHost(host)) << host;
  for (const char* host : {"127.0.0.1.evil.com", "localhost.example", "127.0.0.2", "[::1]x", "127.0.0.1:x", ""})
    EXPECT_FALSE(VyxNetworkingLoomWebRequest::IsLoopbackHost(host)) << host;
}

TEST(VyxExceptions, messages_and_status_names) {
  EXPECT_STREQ(VyxServerException(503).what(), "Server returned status code: ServiceUnavailable");
  EXPECT_STREQ(VyxServerException(500).what(), "Server returned status code: InternalServerError");
  EXPECT_STREQ(VyxServerException(599).what(), "Server returned status code: 599");
  EXPECT_STREQ(VyxServerException(0).what(), "Server returned status code: 0");
  EXPECT_EQ(VyxServerException(-1).StatusCode(), -1);
  VyxInvalidSignatureException invalid("/users", "", "abc");
  EXPECT_STREQ(invalid.what(), "The expected signature was invalid. /users");
  EXPECT_EQ(invalid.FailedSignature(), "abc");
  EXPECT_STREQ(VyxConfigNotFoundException("main").what(),
               "The configuration main could not be loaded. It either does not exist, or the local version has an "
               "invalid signature");
  // Takes over the message of the exception it wraps and keeps that exception reachable through
  // OriginalException.
  VyxUnknownNetworkException wrapped(std::make_exception_ptr(engine::IOException("link down")));
  EXPECT_STREQ(wrapped.what(), "link down");
  EXPECT_TRUE(wrapped.OriginalException());
  try {
    Assert::That(false, "bucket");
    ADD_FAILURE();
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "[VYX-SDK] Invalid Argument: bucket");
  }
  EXPECT_TRUE(VyxExtensionMethods::In(404, {400, 404}));
  // For strings, an empty one counts as null.
  EXPECT_FALSE(AssertExtensions::IsNotNull(std::string()));
  // Dashes go between groups of four characters: ten characters split into 4, 4 and 2, while four
  // characters form a single group and get no dash.
  EXPECT_EQ(UserContext("0123456789", "d", "p").ReadableUserId(), "0123-4567-89");
  EXPECT_EQ(UserContext("0123", "d", "p").ReadableUserId(), "0123");
}

TEST(VyxCertificateValidator, trusts_the_system_authorities_only) {
  VyxCertificateValidator validator;
  // The certificates are well formed and the leaf is signed by this authority, so the refusals
  // below come from missing trust, not from a broken chain.
  auto authority = engine::testing::MakeAuthority("Untrusted Test CA");
  auto leaf = engine::testing::MakeServerCertificate(&authority, "127.0.0.1", "IP:127.0.0.1");
  EXPECT_FALSE(validator.IsCertificateValid(leaf.Pem()));
  EXPECT_FALSE(validator.IsCertificateValid(authority.Pem()));
  EXPECT_FALSE(validator.IsCertificateValid("not a certificate"));
  const std::string bundle = "/etc/ssl/certs/ca-certificates.crt";
  if (!engine::FileExists(bundle)) GTEST_SKIP() << "no system authorities";
  const std::string text = engine::ReadAllText(bundle);
  const auto end = text.find("-----END CERTIFICATE-----");
  ASSERT_NE(end, std::string::npos);
  // The end marker is 25 characters long, so this cuts out the first certificate of the bundle,
  // marker included.
  EXPECT_TRUE(validator.IsCertificateValid(text.substr(0, end + 25)));  // a system root
}

TEST(VyxResponse, errors_statuses_and_bodies) {
  VyxResponse failed(std::make_exception_ptr(engine::IOException("x")));
  // An exception without a status of its own is given 400; a server exception keeps its status, as
  // the 503 shows.
  EXPECT_EQ(failed.StatusCode, 400);
  EXPECT_EQ(VyxResponse(std::make_exception_ptr(VyxServerException(503))).StatusCode, 503);
  EXPECT_TRUE(failed.HasError());
  EXPECT_EQ(failed.BodyString, std::nullopt);
  EXPECT_EQ(failed.ParseBody(), nullptr);
  VyxResponse ok("{\"n\":2}", 200);
  EXPECT_FALSE(ok.HasError());
  ASSERT_NE(ok.ParseBody(), nullptr);
  EXPECT_EQ(ok.ParseBody()->GetInt("n"), 2);
  // Valid JSON is not enough: an array gives null just as unreadable text does, because the body
  // must be an object.
  EXPECT_EQ(VyxResponse("[1]", 200).ParseBody(), nullptr);
  EXPECT_EQ(VyxResponse("nope", 200).ParseBody(), nullptr);
  EXPECT_TRUE(VyxResponse("", 404).HasError());
  EXPECT_EQ(VyxResponse("7", 200).ParseBody<int>(), 7);
  // A typed parse that fails gives 0, so a caller cannot tell it from a body that really holds 0.
  EXPECT_EQ(VyxResponse("x", 200).ParseBody<int>(), 0);
  ok.Headers.Add("etag", "\"e1\"");
  EXPECT_EQ(ok.ETag(), "\"e1\"");
}

TEST(VyxRequestFactory, builders_give_method_path_body_and_signing_as_listed) {
  auto user = User();
  struct Case {
    std::shared_ptr<VyxRequest> request;
    HttpMethod method;
    std::string path;
    std::optional<std::string> body;
    // The trailing underscore is needed because signed is a C++ keyword.
    bool signed_, bytes;
    int timeout;
  };
  // Bodies are compared as exact text, so the order of the keys counts, such as user_ids before
  // token. A quote inside a token must come out escaped. The two builders that are given no
  // time-out here show the default of 60 seconds.
  const Case cases[] = {
      {VyxRequestFactory::Authentication::CreateSignInRequest(user, 22), HttpMethod::POST, "/devices", std::nullopt,
       false, false, 22},
      {VyxRequestFactory::Authentication::CreateFacebookSignInRequest(user, "fb1", "tok\"en", 9), HttpMethod::PUT,
       "/devices/facebook/fb1", R"({"token":"tok\"en"})", false, false, 9},
      {VyxRequestFactory::Authentication::CreateNewUserRequest(user), HttpMethod::POST, "/users", "{}", true, true, 60},
      {VyxRequestFactory::ConfigService::CreateFetchConfigRequest("", "g", "t", "3", "a=b", 5), HttpMethod::GET,
       "/config/v2/patched/g/3/t?ab_string=a=b", std::nullopt, false, false, 5},
      {VyxRequestFactory::ConfigService::CreateFetchAuthenticatedConfigRequest(user, "h", "t", "3", "", "p", 5),
       HttpMethod::POST, "/config/v2/auth/patched", R"({"tracking_id":"t","version":"3","personalization_string":"p"})",
       true, true, 5},
      {VyxRequestFactory::Identity::CreateCreateSocialAssociationVyxRequest(user, "fb", "t", 4), HttpMethod::PUT,
       "/social/facebook/fb", R"({"token":"t"})", true, false, 4},
      {VyxRequestFactory::Identity::CreateUpdateSocialAssociationVyxRequest(user, "fb", "t", {"a", "b"}, 4),
       HttpMethod::PUT, "/social/facebook/fb", R"({"user_ids":["a","b"],"token":"t"})", true, false, 4},
      {VyxRequestFactory::KeyValueStore::CreateBucketReadRequest(user, "bucket", "other", 7), HttpMethod::GET,
       "/bucket/other", std::nullopt, true, false, 7},
      {VyxRequestFactory::KeyValueStore::CreateBucketWriteRequest(user, "bucket", "{\"v\":1}", 7), HttpMethod::PUT,
       "/bucket/U", "{\"v\":1}", true, false, 7},
      {VyxRequestFactory::KeyValueStore::CreateBucketsOfFacebookIdsReadRequest(user, "bucket", {}), HttpMethod::POST,
       "/bucket", R"({"fb_ids":[]})", true, true, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.request->Method, c.method);
    EXPECT_EQ(c.request->Path, c.path);
    EXPECT_EQ(c.request->Body, c.body);
    EXPECT_EQ(c.request->UseSignature, c.signed_);
    EXPECT_EQ(c.request->SendAsBytes, c.bytes);
    EXPECT_EQ(c.request->TimeoutInSeconds, c.timeout);
    EXPECT_EQ(c.request->Protocol, "https");
    EXPECT_EQ(c.request->Host, VyxRequest::REQUEST_HOST_DEFAULT);
  }
  auto hashed = VyxRequestFactory::ConfigService::CreateFetchConfigRequest("abc", "g", "t", "3", "", 5);
  EXPECT_EQ(hashed->Headers.Get("x-vyx-content-hash"), "abc");
  // Index 3 is the plain config fetch, which takes no user; keep the index in step when rows are
  // added before it.
  EXPECT_EQ(cases[3].request->UserContext, nullptr);
}

}  // namespace
