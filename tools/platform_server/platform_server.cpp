/*
 * Plays a service over loopback HTTP or HTTPS, with signatures made under one issued password.
 * Serve copies the request, takes the fault and handler set for its path, verifies a signed
 * request, chooses an answer, applies the fault, records the request, then signs and sends. A
 * handler comes before PlatformEndpoints, and the credential sign-ins come last. Server threads
 * and the test share State under its mutex, which is not held while a handler runs or a stall
 * waits.
 */
#include "tools/platform_server/platform_server.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>

#include "engine/crypto/base64.h"
#include "engine/crypto/constant_time.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/hmac.h"
#include "engine/net/url_escape.h"
#include "tools/platform_server/config_signing_key.h"

namespace platform_testing {

struct PlatformServer::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::vector<RecordedRequest> requests;
  std::map<std::string, Handler> handlers;
  std::map<std::string, Fault> faults;

  // Waits up to `seconds`; false when the server is stopping.
  bool Sleep(double seconds) {
    std::unique_lock lock(mutex);
    // The wait gives up the mutex, so other requests go on during a stall; the predicate ignores
    // spurious wakeups.
    wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    return !stopping;
  }
};

PlatformServer::PlatformServer() : PlatformServer(Options{}) {}

PlatformServer::PlatformServer(Options options)
    : options_(std::move(options)), state_(std::make_unique<State>()), endpoints_(std::make_unique<PlatformEndpoints>()) {
  std::unique_ptr<httplib::Server> server;
  if (options_.https) {
    authority_ = std::make_unique<engine::testing::TestCertificate>(engine::testing::MakeAuthority("Platform Test CA"));
    auto leaf = engine::testing::MakeServerCertificate(authority_.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost");
    server = std::make_unique<httplib::SSLServer>(leaf.certificate.get(), leaf.key.get());
  } else {
    server = std::make_unique<httplib::Server>();
  }
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
  server->Get(".*", serve);
  server->Post(".*", serve);
  server->Put(".*", serve);
  server->Delete(".*", serve);
  server->Patch(".*", serve);
  server_ = std::make_unique<engine::testing::TestServer>(std::move(server), options_.https);
}

PlatformServer::~PlatformServer() {
  {
    // The flag is set under the mutex so that a stall about to wait cannot miss the wakeup. Waking
    // comes before the release of the server, so stalls end early, and the server goes while
    // state_ and endpoints_, which Serve uses, still exist.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  server_.reset();
}

int PlatformServer::port() const { return server_->port(); }
std::string PlatformServer::Host() const { return "127.0.0.1:" + std::to_string(port()); }
std::string PlatformServer::Protocol() const { return options_.https ? "https" : "http"; }
std::string PlatformServer::ConfigPublicKey() { return ConfigSigningKey::Shared().PublicKeyBase64(); }

std::string PlatformServer::AuthorityPem() const { return authority_ ? authority_->Pem() : std::string(); }

// A fixed answer is stored as a handler that ignores the request, so the later of SetAnswer and
// SetHandler wins for a path.
void PlatformServer::SetAnswer(const std::string& path, Answer answer) {
  SetHandler(path, [answer](const RecordedRequest&) { return answer; });
}

void PlatformServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handlers[path] = std::move(handler);
}

void PlatformServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard lock(state_->mutex);
  state_->faults[path] = std::move(fault);
}

void PlatformServer::ClearFaults() {
  std::lock_guard lock(state_->mutex);
  state_->faults.clear();
}

std::vector<RecordedRequest> PlatformServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

std::size_t PlatformServer::RequestCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests.size();
}

// Empty fields keep their line, so there are seven lines whatever is absent: a GET without body or
// content type starts with "GET", two empty lines, then "x-vyx-date:". The path is passed in
// because Verify tries two forms of it.
std::string PlatformServer::CanonicalRequestText(const RecordedRequest& request, std::string_view path) {
  std::string text = request.method + "\n";
  if (!request.body.empty()) text += engine::crypto::Md5Hex(std::string_view(request.body));
  text += "\n" + request.headers.Get("Content-Type").value_or("");
  text += "\nx-vyx-date:" + request.headers.Get("X-VYX-DATE").value_or("");
  text += "\nx-vyx-id:" + request.headers.Get("X-VYX-ID").value_or("");
  text += "\nx-vyx-user-id:" + request.headers.Get("X-VYX-USER-ID").value_or("");
  text += "\n" + std::string(path);
  return text;
}

// The request's signature is the last line, which ties the answer to the request it belongs to.
std::string PlatformServer::CanonicalAnswerText(int status, std::string_view body, std::string_view contentType,
                                                std::string_view date, std::string_view requestSignature) {
  std::string text = std::to_string(status) + "\n";
  if (!body.empty()) text += engine::crypto::Md5Hex(body);
  text += "\n" + std::string(contentType) + "\nx-vyx-date:" + std::string(date) + "\n" + std::string(requestSignature);
  return text;
}

std::string PlatformServer::Sign(std::string_view password, std::string_view text) {
  return engine::crypto::Base64Encode(engine::crypto::HmacSha1(password, text));
}

std::string PlatformServer::DateNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char buffer[64];
  // The "-0000" is literal text, as IsDateForm expects. gmtime_r fills the local utc, so server
  // threads share no buffer.
  std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S -0000", &utc);
  return buffer;
}

bool PlatformServer::IsDateForm(std::string_view date) {
  // Built once, on first use. The whole text has to fit, so an empty date fails; digits are
  // checked for shape, not for range.
  static const std::regex form(
      R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} -0000)");
  return std::regex_match(date.begin(), date.end(), form);
}

// Gives back the client's signature rather than a flag because Serve puts it into the answer's
// signed text. options_ is read without a lock, as nothing changes it after construction.
std::optional<std::string> PlatformServer::Verify(const RecordedRequest& request) const {
  const auto authorization = request.headers.Get("Authorization").value_or("");
  const auto& issued = options_.credentials;
  const std::string prefix = "VYX " + issued.deviceId + ":";
  if (authorization.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string signature = authorization.substr(prefix.size());
  // An absent header is an empty optional, which differs from the expected text and so fails too.
  if (request.headers.Get("X-VYX-ID") != options_.gameId) return std::nullopt;
  if (request.headers.Get("X-VYX-USER-ID") != issued.userId) return std::nullopt;
  if (!IsDateForm(request.headers.Get("X-VYX-DATE").value_or(""))) return std::nullopt;
  if (!request.headers.Contains("X-Client-Version")) return std::nullopt;
  // The raw target, or its unescaped form for a request signed unescaped.
  for (const std::string& path : {request.target, engine::UrlUnescape(request.target)}) {
    if (engine::crypto::ConstantTimeEquals(Sign(issued.password, CanonicalRequestText(request, path)), signature))
      return signature;
  }
  return std::nullopt;
}

void PlatformServer::Serve(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest recorded;
  recorded.method = req.method;
  recorded.target = req.target;
  recorded.path = req.path;
  for (const auto& [name, value] : req.headers) recorded.headers.Add(name, value);
  recorded.body = req.body;
  recorded.signedRequest = recorded.headers.Contains("Authorization");

  std::optional<Fault> fault;
  Handler handler;
  {
    std::lock_guard lock(state_->mutex);
    // Lookup and removal share one lock, so a fault that is not sticky hits one request even when
    // several arrive together. It is used up even if that request then fails verification.
    if (auto it = state_->faults.find(req.path); it != state_->faults.end()) {
      fault = it->second;
      if (!it->second.sticky) state_->faults.erase(it);
    }
    if (auto it = state_->handlers.find(req.path); it != state_->handlers.end()) handler = it->second;
  }

  std::optional<std::string> requestSignature;
  Answer answer;
  if (recorded.signedRequest) {
    requestSignature = Verify(recorded);
    recorded.verified = requestSignature.has_value();
  }
  if (recorded.signedRequest && !recorded.verified) {
    // After a failed check no handler or endpoint is reached, and without a requestSignature this
    // answer goes out unsigned.
    answer = Answer{401, R"({"error":"signature mismatch"})"};
  } else if (handler) {
    answer = handler(recorded);
  } else if (auto routed = endpoints_->Route(recorded, recorded.headers.Get("X-VYX-USER-ID").value_or(""))) {
    answer = *routed;
  } else if ((req.method == "POST" && req.path == "/devices") ||
             (req.method == "PUT" && req.path.rfind("/devices/facebook/", 0) == 0)) {
    const auto& issued = options_.credentials;
    // The values are joined in without escaping, so credentials must not contain quotes or
    // backslashes. A request that fits no branch keeps the default Answer, 200 with "{}".
    answer.body = R"({"user_id":")" + issued.userId + R"(","device_id":")" + issued.deviceId + R"(","password":")" +
                  issued.password + R"("})";
  }
  // Overrides come before recording and signing, so Requests() shows the status sent and the
  // signature is made over the replaced body.
  if (fault && fault->status) answer.status = *fault->status;
  if (fault && fault->body) answer.body = *fault->body;
  recorded.status = answer.status;
  {
    // Recorded before a stall, so a test can see a request whose answer is held back. A handler
    // that calls Requests() does not find its own request yet.
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(recorded);
  }

  if (fault && fault->stallBeforeAnswer > 0 && !state_->Sleep(fault->stallBeforeAnswer)) return;

  // One text serves both the header and the signature; a second call could fall in the next
  // second.
  const std::string date = DateNow();
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) {
    if (fault && std::find(fault->omitHeaders.begin(), fault->omitHeaders.end(), name) != fault->omitHeaders.end())
      continue;
    res.set_header(name.c_str(), value);
  }
  res.set_header("X-VYX-DATE", date);
  if (requestSignature && !(fault && fault->omitSignature)) {
    std::string signature =
        Sign(options_.credentials.password,
             CanonicalAnswerText(answer.status, answer.body, answer.contentType, date, *requestSignature));
    // Swaps the first character for a different one, so the length and the Base64 alphabet are
    // kept.
    if (fault && fault->wrongSignature) signature[0] = signature[0] == 'A' ? 'B' : 'A';
    res.set_header("X-VYX-SIGNATURE", signature);
  }
  const bool stall = fault && fault->stallWithinAnswer > 0;
  const bool drop = fault && fault->dropWithinAnswer;
  if (!stall && !drop) {
    res.set_content(answer.body, answer.contentType.c_str());
    return;
  }
  // Half the body, then silence or a dropped connection.
  auto body = std::make_shared<std::string>(answer.body.size() < 2 ? answer.body + std::string(64, ' ') : answer.body);
  const double stallSeconds = stall ? fault->stallWithinAnswer : 0;
  // The provider runs after Serve has returned, so it holds body and stallSeconds itself. The
  // State pointer stays valid because the destructor releases the server before state_.
  State* state = state_.get();
  // The full size is announced up front. For 11 bytes the first call sends 5; the next sends the
  // other 6 from offset 5, or returns false and leaves the client with less than announced.
  res.set_content_provider(body->size(), answer.contentType,
                           [body, stallSeconds, drop, state, sent = false](std::size_t offset, std::size_t,
                                                                           httplib::DataSink& sink) mutable {
                             if (!sent) {
                               sent = true;
                               sink.write(body->data(), body->size() / 2);
                               return true;
                             }
                             // With both faults set, the drop wins and ends the transfer without
                             // waiting.
                             if (drop) return false;
                             if (!state->Sleep(stallSeconds)) return false;
                             sink.write(body->data() + offset, body->size() - offset);
                             return true;
                           });
}

}  // namespace platform_testing
