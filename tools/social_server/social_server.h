#pragma once
// A loopback Graph-style social server for the social session's tests, on the engine's
// test-server helpers (TLS with a test authority by default). Under "/v2.9" it serves, for
// the user an access_token names: "/me" (the user, with the first friends page when
// "friends" is asked for), "/me/permissions", "/me/friends" pages with "after" cursors and a
// "summary", "/<id>" users, "/<id>/picture" PNG bytes, "/apprequests" (POST: one request to
// each recipient, from the token's user), "/me/apprequests" pages (entries with "id",
// "from" and "data") and DELETE "/<request id>_<recipient>" by that recipient only. Faults
// are set per path (a cancelled app request: the body {"cancelled":true}); every request is
// recorded in arrival order.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"

namespace social_testing {

struct SocialUser {
  std::string id;
  std::string name, firstName, lastName;
  bool installed = true;
  std::vector<std::uint8_t> picture;  // PNG bytes; empty: the picture answers 404
  std::vector<std::string> friends;   // ids, in order
  std::vector<std::string> permissions{"public_profile", "email", "user_friends"};
};

struct SocialRequest {
  std::string method;
  std::string path;  // without the version, e.g. "/me/friends"
  std::map<std::string, std::string> query;  // the access token is not kept
  std::string userId;                        // whom the token named ("" for none)
  std::string body;
};

struct SocialFault {
  std::optional<int> status;
  std::optional<std::string> body;  // replaces the answer's body ("[]" for no dictionary)
  double stallSeconds = 0;          // before answering
  bool sticky = true;
  int passFirst = 0;                // requests to the path answered normally before it applies
};

class SocialServer {
 public:
  explicit SocialServer(bool https = true);
  ~SocialServer();
  SocialServer(const SocialServer&) = delete;
  SocialServer& operator=(const SocialServer&) = delete;

  std::string BaseUrl() const;  // "https://127.0.0.1:<port>"
  std::string AuthorityPem() const;

  void AddUser(SocialUser user);
  void AddToken(const std::string& token, const std::string& userId);
  void SetPageSize(int size);
  // A friends page of its own that always names a further page (a server that never ends).
  void SetEndlessFriends(bool endless);
  void SetFault(const std::string& path, SocialFault fault);
  void ClearFaults();

  std::vector<SocialRequest> Requests() const;
  int Count(const std::string& method, const std::string& path) const;
  // App requests waiting for a recipient: "<request id>_<recipient>" ids.
  std::vector<std::string> AppRequestsFor(const std::string& userId) const;
  // Their data texts, in the same order.
  std::vector<std::string> AppRequestDataFor(const std::string& userId) const;
  // Puts a request in a recipient's list as if the sender had sent it (any sender text).
  std::string AddAppRequest(const std::string& recipient, const std::string& sender, const std::string& data);

 private:
  struct State;
  void Serve(const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<engine::testing::TestCertificate> authority_;
  std::unique_ptr<State> state_;
  std::unique_ptr<engine::testing::TestServer> server_;
  bool https_;
};

// A small PNG of one colour.
std::vector<std::uint8_t> SolidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace social_testing
