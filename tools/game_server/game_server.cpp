#include "tools/game_server/game_server.h"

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

  bool Sleep(double seconds) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    return !stopping;
  }
};

GameServer::GameServer(std::string key) : key_(std::move(key)), state_(std::make_unique<State>()) {
  auto server = std::make_unique<httplib::Server>();
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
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
  server_.reset();
}

int GameServer::port() const { return server_->port(); }
std::string GameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

void GameServer::ExpectClientInfo(std::string value) {
  std::lock_guard lock(state_->mutex);
  state_->clientInfo = std::move(value);
}
void GameServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handlers[path] = std::move(handler);
}
void GameServer::SetFault(const std::string& path, GameFault fault) {
  std::lock_guard lock(state_->mutex);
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
  canonical.append(timestamp).append(userId).append(body);
  std::string text = engine::crypto::Base64Encode(engine::crypto::HmacSha256(key, canonical));
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

std::string GameServer::Verify(const GameRequest& r) const {
  if (r.method != "POST") return "method " + r.method;
  if (r.headers.Get("Content-Type").value_or("") != "application/json") return "content type";
  auto info = r.headers.Get("QM-Client-Info");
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
  if (!timestamp || timestamp->empty() ||
      !std::all_of(timestamp->begin(), timestamp->end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "timestamp";
  if (find("api_version") != std::optional<std::string>("2.2")) return "api version";
  auto body = JSON::Deserialize(r.body);
  if (!body || !body->AsDictionary()) return "body";
  std::string userId = body->GetString("user_id").value_or("");
  std::string expected = Sign(key_, *timestamp, userId, r.body);
  if (!signature || signature->size() != expected.size() ||
      !engine::crypto::ConstantTimeEquals(engine::crypto::AsBytes(*signature), engine::crypto::AsBytes(expected)))
    return "signature";
  return {};
}

namespace {
std::string Num(std::int64_t v) { return std::to_string(v); }
std::int64_t LongOf(const JSONNode* node) {
  try {
    return node ? std::stoll(node->AsString()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

GameAnswer GameServer::Default(const GameRequest& r) {
  std::lock_guard lock(state_->mutex);
  ServerPlayer& p = state_->player;
  auto body = JSON::Deserialize(r.body);
  auto boosts = [&] {
    return "\"bomb_boosts\":" + Num(p.boosts["bomb"]) + ",\"time_boosts\":" + Num(p.boosts["time"]) +
           ",\"color_boosts\":" + Num(p.boosts["color"]) + ",\"hole_boosts\":" + Num(p.boosts["hole"]) +
           ",\"sort_boosts\":" + Num(p.boosts["sort"]);
  };
  auto wholeState = [&] {
    return "{\"gamestate\":{\"level\":" + Num(p.level) + ",\"lifes\":" + Num(p.lives) + ",\"xp\":" + Num(p.xp) +
           ",\"coins\":" + Num(p.coins) + ",\"gold\":" + Num(p.gold) + ",\"week_highscore\":" + Num(p.weekHighscore) +
           ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + "," + boosts() + "}}";
  };
  auto intOf = [&](const char* key) { return body ? body->GetInt(key) : 0; };
  const std::string& path = r.path;
  if (path == "/game/start_round" || path == "/gt/start_round") {
    if (!body || !body->GetNode("tutorial_round") || body->GetString("tutorial_round") != "true") p.lives -= 1;
    if (JSONArray* used = body ? body->GetCollection("used_boosts") : nullptr)
      for (int i = 0; i < used->Count(); ++i) p.boosts[used->At(i)->AsString()] -= 1;
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + "," + boosts() + "}}"};
  }
  if (path == "/game/get_life") {
    p.lives += intOf("lives");
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + "}}"};
  }
  if (path == "/game/buy_boost") {
    std::string item = body ? body->GetString("item_type").value_or("") : "";
    if (!p.boosts.count(item) || p.gold < 1) return {400, "{\"error\":\"not enough\"}"};
    p.boosts[item] += 1;
    return {200, "{\"gamestate\":{" + boosts() + ",\"gold\":" + Num(p.gold) + ",\"coins\":" + Num(p.coins) + "}}"};
  }
  if (path == "/game/use_currency") {
    int cash = intOf("cash_spent");
    if (cash > p.gold) return {400, "{\"error\":\"not enough\"}"};
    p.gold -= cash;
    p.lives += intOf("amount_bought");
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + ",\"gold\":" + Num(p.gold) + "}}"};
  }
  if (path == "/currency/spend") {
    int amount = intOf("amount");
    std::int32_t& purse = body && body->GetString("currency") == "gold" ? p.gold : p.coins;
    if (amount > purse) return {400, "{\"error\":\"not enough\"}"};
    purse -= amount;
    return {200, "{}"};
  }
  if (path == "/ios/merge_gamestate") {
    p.level = std::max(p.level, intOf("level"));
    p.xp = std::max<std::int64_t>(p.xp, LongOf(body ? body->GetNode("xp") : nullptr));
    p.lives += intOf("lifes_delta");
    p.coins += intOf("coins_delta");
    p.gold += intOf("gold_delta");
    p.boosts["bomb"] += intOf("bomb_boosts_delta");
    p.boosts["time"] += intOf("time_boosts_delta");
    p.boosts["color"] += intOf("color_boosts_delta");
    p.boosts["hole"] += intOf("hole_boosts_delta");
    p.boosts["sort"] += intOf("sort_boosts_delta");
    p.weekHighscore = std::max(p.weekHighscore, intOf("highscore"));
    return {200, wholeState()};
  }
  if (path == "/game/eor" || path == "/gt/eor" || path == "/tb/eor") {
    if (!body || !body->AsDictionary()) return {400, "{\"error\":\"body\"}"};
    p.roundsSettled[path] += 1;
    p.xp += std::max<std::int64_t>(0, LongOf(body->GetNode("xp")));
    p.level = std::max(p.level, intOf("level"));
    std::int32_t score = intOf("score");
    if (path == "/game/eor") {
      p.weekHighscore = std::max(p.weekHighscore, score);
      p.allTimeHighscore = std::max(p.allTimeHighscore, score);
      return {200, "{\"gamestate\":{\"level\":" + Num(p.level) + ",\"xp\":" + Num(p.xp) + ",\"week_highscore\":" +
                       Num(p.weekHighscore) + ",\"calendar_week\":" + Num(p.calendarWeek) +
                       ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + "}}"};
    }
    if (path == "/gt/eor") {
      p.leagueScore = std::max(p.leagueScore, score);
      return {200, "{\"gamestate\":{\"xp\":" + Num(p.xp) + ",\"score\":" + Num(p.leagueScore) + "}}"};
    }
    std::string battle = body->GetString("battle_id").value_or("");
    if (battle.empty() || battle != p.battleId) return {400, "{\"error\":\"no battle\"}"};
    p.battleScore += std::max(0, intOf("total_score"));
    std::string user = body->GetString("user_id").value_or("");
    return {200, "{\"battle_id\":\"" + p.battleId + "\",\"remaining_time\":" + Num(p.battleSecondsLeft) +
                     ",\"users\":{\"blue\":[{\"user_id\":" + JSON::Serialize(user) + ",\"score\":" +
                     Num(p.battleScore) + ",\"round_count\":" + Num(p.roundsSettled[path]) +
                     ",\"boost_count\":0,\"daily_count\":1}],\"red\":[]}}"};
  }
  if (path == "/missions/eor") {
    if (JSONNode* rewards = body ? body->GetNode("rewards") : nullptr; rewards && rewards->AsDictionary()) {
      for (const auto& [key, value] : *rewards->AsDictionary()) p.missionRewards[std::string(key)] += LongOf(value);
      p.coins += rewards->GetInt("coins");
      p.gold += rewards->GetInt("gold");
      p.lives += rewards->GetInt("lives");
    }
    return {200, "{}"};
  }
  if (path == "/ios/merge_accounts") return {200, wholeState()};
  if (path == "/transactions/paying_user") return {200, "{\"result\":false}"};
  if (path == "/events") return {200, "{\"events\":[]}"};
  if (path == "/game/setup") {
    return {200, "{\"user_data\":{\"lives_new\":" + Num(p.lives) + ",\"seconds_left_to_new_life\":0,\"current_level\":" +
                     Num(p.level) + ",\"xp\":" + Num(p.xp) + ",\"gold_total\":" + Num(p.gold) +
                     ",\"coins_total\":" + Num(p.coins) + "}}"};
  }
  return {200, "{}"};
}

void GameServer::Serve(const httplib::Request& req, httplib::Response& res) {
  GameRequest recorded;
  recorded.method = req.method;
  recorded.path = req.path;
  // The raw query: the signature's trailing "=" must survive, nothing is escaped.
  if (auto q = req.target.find('?'); q != std::string::npos) {
    std::string_view rest = std::string_view(req.target).substr(q + 1);
    while (!rest.empty()) {
      std::string_view part = rest.substr(0, rest.find('&'));
      rest.remove_prefix(std::min(rest.size(), part.size() + 1));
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
      fault = it->second;
      if (!it->second.sticky) state_->faults.erase(it);
    }
    if (auto it = state_->handlers.find(req.path); it != state_->handlers.end()) handler = it->second;
  }
  GameAnswer answer;
  if (!recorded.verified) answer = {401, "{\"error\":\"" + recorded.rejection + "\"}"};
  else if (fault && (fault->status || fault->body || fault->resetConnection)) answer = {};
  else if (handler) answer = handler(recorded);
  else answer = Default(recorded);
  if (fault && fault->status) answer.status = *fault->status;
  if (fault && fault->body) answer.body = *fault->body;
  recorded.status = fault && fault->resetConnection ? 0 : answer.status;
  {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(recorded);
  }
  if (fault && fault->delaySeconds > 0 && !state_->Sleep(fault->delaySeconds)) return;
  res.status = answer.status;
  if (fault && fault->resetConnection) {
    // A length is promised and the connection closed before any of it.
    res.set_content_provider(answer.body.size() + 16, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.set_content(answer.body, "application/json");
}

}  // namespace game_testing
