/*
 * Checks the form and signature of requests on a loopback HTTP server and answers them from a
 * test's handler or from a simulated player's state. Serve runs on the server's threads: a GET for
 * a known file is answered at once, while other requests are parsed, verified, answered in memory,
 * recorded and then sent, with any fault laid over the answer. What these threads share with the
 * test sits in State under one mutex, and its condition variable cuts delays short on destruction.
 */
#include "tools/game_server/game_server.h"

#include "tools/game_server/game_server_answers.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/crypto/base64.h"
#include "engine/crypto/constant_time.h"
#include "engine/crypto/hmac.h"
#include "foundation/json/json.h"

namespace game_testing {

struct GameServer::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::vector<GameRequest> requests;
  std::map<std::string, Handler> handlers;
  std::map<std::string, GameFault> faults;
  std::optional<std::string> clientInfo;
  ServerPlayer player;

  // The wait gives up the mutex, so other requests go on. True means the full time passed; false
  // means the server is stopping and the caller should drop its answer. The caller must not
  // already hold the mutex.
  bool Sleep(double seconds) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    return !stopping;
  }
};

GameServer::GameServer(std::string key) : key_(std::move(key)), state_(std::make_unique<State>()) {
  auto server = std::make_unique<httplib::Server>();
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
  // GET and PUT are routed to Serve as well, so a request sent with the wrong method is recorded
  // and rejected by Verify instead of disappearing in httplib's own 404.
  server->Post(".*", serve);
  server->Get(".*", serve);
  server->Put(".*", serve);
  server_ = std::make_unique<engine::testing::TestServer>(std::move(server));
}

GameServer::~GameServer() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  // Taken down while state_ still exists, because handlers in progress use it.
  server_.reset();
}

int GameServer::port() const { return server_->port(); }
std::string GameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

void GameServer::ExpectClientInfo(std::string value) {
  std::lock_guard lock(state_->mutex);
  // Until this is called any client info text passes, provided the two headers that carry it
  // agree.
  state_->clientInfo = std::move(value);
}
void GameServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handlers[path] = std::move(handler);
}
void GameServer::SetFault(const std::string& path, GameFault fault) {
  std::lock_guard lock(state_->mutex);
  // One fault per path, a later one replacing the earlier. Unless sticky, it is used up by the
  // next request that reaches the lookup in Serve, even one that fails verification.
  state_->faults[path] = fault;
}
void GameServer::ClearFaults() {
  std::lock_guard lock(state_->mutex);
  state_->faults.clear();
}
std::vector<GameRequest> GameServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}
std::size_t GameServer::RequestCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests.size();
}
ServerPlayer GameServer::Player() const {
  std::lock_guard lock(state_->mutex);
  return state_->player;
}
void GameServer::SetPlayer(ServerPlayer player) {
  std::lock_guard lock(state_->mutex);
  state_->player = std::move(player);
}

std::string GameServer::Sign(std::string_view key, std::string_view timestamp, std::string_view userId,
                             std::string_view body) {
  std::string canonical;
  // The parts are joined without separators: timestamp "170", user "u1" and body "{}" sign as
  // "170u1{}".
  canonical.append(timestamp).append(userId).append(body);
  std::string text = engine::crypto::Base64Encode(engine::crypto::HmacSha256(key, canonical));
  // Turns Base64 into its URL-safe alphabet but keeps the padding. The 32-byte HMAC becomes 44
  // characters ending in "=".
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

// Returns an empty string for an accepted request, otherwise a short reason that Serve puts into
// the 401 body. The checks run in order, so the reason names the first one that failed. It locks
// the mutex for the client info, so call it without the lock.
std::string GameServer::Verify(const GameRequest& r) const {
  if (r.method != "POST") return "method " + r.method;
  if (r.headers.Get("Content-Type").value_or("") != "application/json") return "content type";
  auto info = r.headers.Get("QM-Client-Info");
  // A missing User-Agent is an empty optional and so differs from info, which gives the same
  // rejection as a wrong one.
  if (!info || r.headers.Get("User-Agent") != info) return "client info";
  {
    std::lock_guard lock(state_->mutex);
    if (state_->clientInfo && *state_->clientInfo != *info) return "client info text";
  }
  auto find = [&](const char* name) -> std::optional<std::string> {
    auto it = r.query.find(name);
    return it == r.query.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  auto timestamp = find("timestamp");
  auto signature = find("signature");
  // Any non-empty run of digits passes; the value is not compared with the clock.
  if (!timestamp || timestamp->empty() ||
      !std::all_of(timestamp->begin(), timestamp->end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "timestamp";
  if (find("api_version") != std::optional<std::string>("2.2")) return "api version";
  auto body = JSON::Deserialize(r.body);
  if (!body || !body->AsDictionary()) return "body";
  // A body without user_id is signed as if the id were empty, so the client has to leave it out of
  // the signed text too.
  std::string userId = body->GetString("user_id").value_or("");
  // Signed over the body text as received, not over the parsed JSON, so spacing and key order
  // matter.
  std::string expected = Sign(key_, *timestamp, userId, r.body);
  // The lengths are compared first, so the byte comparison gets two texts of equal size.
  if (!signature || signature->size() != expected.size() ||
      !engine::crypto::ConstantTimeEquals(engine::crypto::AsBytes(*signature), engine::crypto::AsBytes(expected)))
    return "signature";
  return {};
}

GameAnswer GameServer::Default(const GameRequest& r) {
  // Held while the whole answer is built, so concurrent requests work on the player one after
  // another.
  std::lock_guard lock(state_->mutex);
  return AnswerFromState(state_->player, r);
}

void GameServer::Serve(const httplib::Request& req, httplib::Response& res) {
  // Files served here skip verification, faults and recording, so they do not appear in Requests.
  // Other GETs go on and are rejected as "method GET".
  if (req.method == "GET") {
    std::lock_guard lock(state_->mutex);
    if (auto file = state_->player.files.find(req.path); file != state_->player.files.end()) {
      res.status = 200;
      res.set_content(file->second, "image/png");
      return;
    }
  }
  GameRequest recorded;
  recorded.method = req.method;
  recorded.path = req.path;
  // The raw query: the signature's trailing "=" must survive, nothing is escaped.
  if (auto q = req.target.find('?'); q != std::string::npos) {
    std::string_view rest = std::string_view(req.target).substr(q + 1);
    while (!rest.empty()) {
      std::string_view part = rest.substr(0, rest.find('&'));
      // Drops the part and its "&". The last part has no "&" after it, so the minimum keeps the
      // cut within the text.
      rest.remove_prefix(std::min(rest.size(), part.size() + 1));
      // Splits at the first "=" only: "signature=ab=" gives the value "ab=". A name without "="
      // gets an empty value, and a repeated name keeps its last one.
      auto eq = part.find('=');
      recorded.query[std::string(part.substr(0, eq))] = eq == std::string_view::npos ? "" : std::string(part.substr(eq + 1));
    }
  }
  for (const auto& [name, value] : req.headers) recorded.headers.Add(name, value);
  recorded.body = req.body;
  recorded.rejection = Verify(recorded);
  recorded.verified = recorded.rejection.empty();

  std::optional<GameFault> fault;
  Handler handler;
  {
    std::lock_guard lock(state_->mutex);
    if (auto it = state_->faults.find(req.path); it != state_->faults.end()) {
      // Copied before the erase, which would leave the iterator invalid.
      fault = it->second;
      if (!it->second.sticky) state_->faults.erase(it);
    }
    // The handler is copied out and run without the lock, so it may call Player, SetFault and the
    // like on this server without a deadlock.
    if (auto it = state_->handlers.find(req.path); it != state_->handlers.end()) handler = it->second;
  }
  GameAnswer answer;
  // A failed verification comes before handlers and faults. A fault that shapes the reply skips
  // the handler and Default, so the player's state is left alone; one with just a delay still gets
  // the normal answer.
  if (!recorded.verified) answer = {401, "{\"error\":\"" + recorded.rejection + "\"}"};
  else if (fault && (fault->status || fault->body || fault->resetConnection || fault->headerPadding ||
                     fault->promisedLength))
    answer = {};
  else if (handler) answer = handler(recorded);
  else answer = Default(recorded);
  // Applied last, so a fault's status or body replaces even that of a 401.
  if (fault && fault->status) answer.status = *fault->status;
  if (fault && fault->body) answer.body = *fault->body;
  // Zero marks a request whose connection is dropped before a status counts as delivered.
  recorded.status = fault && fault->resetConnection ? 0 : answer.status;
  {
    std::lock_guard lock(state_->mutex);
    // Recorded before the delay, so a test can see the request while its client is still waiting.
    state_->requests.push_back(recorded);
  }
  if (fault && fault->delaySeconds > 0 && !state_->Sleep(fault->delaySeconds)) return;
  res.status = answer.status;
  if (fault) {
    // Padding goes out in headers of 1000 characters, rounded up: 2500 gives X-Padding-0 to
    // X-Padding-2, 3000 characters in all.
    for (std::size_t i = 0, line = 1000; i * line < fault->headerPadding; ++i)
      res.set_header("X-Padding-" + std::to_string(i), std::string(line, 'p'));
  }
  if (fault && fault->promisedLength > 0) {
    // Streams "0" characters in pieces of at most 64 KiB, so a huge promised length needs no
    // buffer of that size. For 200000 bytes that is three full pieces and one of 3392. This branch
    // returns first, so it wins over resetConnection.
    res.set_content_provider(static_cast<std::size_t>(fault->promisedLength), "application/json",
                             [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                               static const std::string zeros(64 * 1024, '0');
                               return sink.write(zeros.data(), std::min(length, zeros.size()));
                             });
    return;
  }
  if (fault && fault->resetConnection) {
    // A length is promised and the connection closed before any of it.
    res.set_content_provider(answer.body.size() + 16, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.set_content(answer.body, "application/json");
}

}  // namespace game_testing
