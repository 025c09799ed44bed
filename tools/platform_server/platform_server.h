#pragma once
// A loopback stand-in for the service platform (start one per host: the API host and
// the fallback host), on the engine's test-server helpers. It
//   - issues credentials on the unsigned sign-ins (POST "/devices", PUT "/devices/facebook/<id>"),
//   - verifies every signed request: "Authorization: VYX <device>:<signature>" recomputed
//     as Base64 HMAC-SHA1 under the issued password over the seven canonical lines, the
//     date form, "X-VYX-ID", "X-VYX-USER-ID" and "X-Client-Version" (401 on a mismatch),
//   - signs its answers to signed requests ("X-VYX-DATE", "X-VYX-SIGNATURE"),
//   - records every request in arrival order,
//   - answers canned bodies or handlers per path, then the platform's configuration,
//     key-value and identity endpoints (PlatformEndpoints), and faults per path: statuses,
//     bodies, left-out answer headers, missing or wrong answer signatures, stalls before
//     or within the answer, dropped connections.
// The canonical texts are built here independently of the client, so that a test
// against this server checks the client's signing rather than repeating it.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"
#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"
#include "tools/platform_server/platform_endpoints.h"

namespace platform_testing {

struct IssuedCredentials {
  std::string userId = "0123456789abcdef";
  std::string deviceId = "device-0001";
  std::string password = "issued-password";
};

struct RecordedRequest {
  std::string method;
  std::string target;  // path with query, as sent
  std::string path;    // path without query, decoded
  engine::HttpHeaders headers;
  std::string body;
  bool signedRequest = false;  // carried an Authorization header
  bool verified = false;       // and it matched
  int status = 0;              // the status answered
};

struct Answer {
  int status = 200;
  std::string body = "{}";
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

struct Fault {
  std::optional<int> status;        // answer with this status instead
  std::optional<std::string> body;  // and/or this body
  std::vector<std::string> omitHeaders;  // answer headers left out (names as answered)
  bool omitSignature = false;       // no "X-VYX-SIGNATURE" on a signed answer
  bool wrongSignature = false;      // a signature that does not match
  double stallBeforeAnswer = 0;     // seconds without sending anything
  double stallWithinAnswer = 0;     // seconds of silence after half the body
  bool dropWithinAnswer = false;    // half the body, then the connection is closed
  bool sticky = false;              // otherwise the fault applies once
};

class PlatformServer {
 public:
  struct Options {
    std::string gameId = "test-game-id";
    IssuedCredentials credentials;
    bool https = false;
  };

  using Handler = std::function<Answer(const RecordedRequest&)>;

  PlatformServer();
  explicit PlatformServer(Options options);
  ~PlatformServer();
  PlatformServer(const PlatformServer&) = delete;
  PlatformServer& operator=(const PlatformServer&) = delete;

  int port() const;
  std::string Host() const;      // "127.0.0.1:<port>"
  std::string Protocol() const;  // "http" or "https"
  const Options& options() const { return options_; }
  // The test authority that issued the https server's certificate (https only).
  std::string AuthorityPem() const;

  // Answers for a path (without query), any method; the handler form sees the request.
  void SetAnswer(const std::string& path, Answer answer);
  void SetHandler(const std::string& path, Handler handler);
  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();

  // The configuration, key-value and identity endpoints' state.
  PlatformEndpoints& Endpoints() { return *endpoints_; }
  // The key that signs the unsigned configuration answers (Base64 DER).
  static std::string ConfigPublicKey();

  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;

  // The server's own canonical texts (seven request lines, five answer lines).
  static std::string CanonicalRequestText(const RecordedRequest& request, std::string_view path);
  static std::string CanonicalAnswerText(int status, std::string_view body, std::string_view contentType,
                                         std::string_view date, std::string_view requestSignature);
  static std::string Sign(std::string_view password, std::string_view text);
  // "Tue, 15 Nov 1994 08:12:31 -0000" for now, on the system's UTC clock.
  static std::string DateNow();
  static bool IsDateForm(std::string_view date);

 private:
  struct State;
  void Serve(const httplib::Request& req, httplib::Response& res);
  // The signature of a signed request, or none (recorded as not verified) when it fails.
  std::optional<std::string> Verify(const RecordedRequest& request) const;

  Options options_;
  std::unique_ptr<State> state_;
  std::unique_ptr<PlatformEndpoints> endpoints_;
  std::unique_ptr<engine::testing::TestCertificate> authority_;
  std::unique_ptr<engine::testing::TestServer> server_;
};

}  // namespace platform_testing
