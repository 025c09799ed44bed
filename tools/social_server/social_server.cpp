/*
 * Answers HTTP requests on a loopback server from tables that its owner fills through setters.
 * GET, POST and DELETE share one handler, Serve, which records the request, looks up a fault for
 * the path, builds the answer by path and method, and lets the fault override status or body last.
 * Users, tokens, faults and recorded requests sit in State behind a single mutex, which Serve
 * holds for its whole run except while a stalled answer waits. The destructor has to wake such
 * waits before it takes the server down.
 */
#include "tools/social_server/social_server.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace social_testing {

// Shared by the handler threads and the owner's calls, so a field is read or written only with the
// mutex held.
struct SocialServer::State {
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, SocialUser> users;
  std::map<std::string, std::string> tokens;
  // Keyed by path without "/v2.9", because Serve strips that before the lookup; the method plays
  // no part.
  std::map<std::string, SocialFault> faults;
  std::vector<SocialRequest> requests;
  // Per recipient: requests in arrival order.
  struct AppRequest {
    std::string id, sender, data;
  };
  std::map<std::string, std::vector<AppRequest>> appRequests;
  // Used by posted and by directly added requests alike, so numbers only rise and each recipient's
  // list stays sorted. The "/me/apprequests" cursor depends on that order.
  int nextRequest = 1;
  int pageSize = 2;
  bool endless = false;
};

namespace {
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped, not escaped. The cast keeps UTF-8 bytes from 0x80 up, which
    // a signed char would make negative and so drop too.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}
// The text ends in the object's closing brace, which "/me" takes off again to append the friends
// field.
std::string UserJson(const SocialUser& u, bool withInstalled) {
  std::string out = "{\"id\":" + Quote(u.id) + ",\"name\":" + Quote(u.name) + ",\"first_name\":" + Quote(u.firstName) +
                    ",\"last_name\":" + Quote(u.lastName);
  if (withInstalled) out += std::string(",\"installed\":") + (u.installed ? "true" : "false");
  return out + "}";
}
std::string ErrorJson(const std::string& message) {
  return "{\"error\":{\"message\":" + Quote(message) + ",\"type\":\"OAuthException\",\"code\":190}}";
}
// Empty pieces are skipped: "1,,2," gives "1" and "2", and an empty text gives no pieces.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream all(text);
  for (std::string part; std::getline(all, part, by);)
    if (!part.empty()) out.push_back(part);
  return out;
}
}  // namespace

std::vector<std::uint8_t> SolidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::Texture texture(width, height, engine::Color32{r, g, b, 255});
  return engine::PngCodec::Encode(texture);
}

// State is created in the initializer list, before the test server is built, since the handlers
// reach it through this.
SocialServer::SocialServer(bool https) : state_(std::make_unique<State>()), https_(https) {
  std::unique_ptr<httplib::Server> server;
  if (https_) {
    authority_ = std::make_unique<engine::testing::TestCertificate>(engine::testing::MakeAuthority("Social Test CA"));
    auto leaf = engine::testing::MakeServerCertificate(authority_.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost");
    server = std::make_unique<httplib::SSLServer>(leaf.certificate.get(), leaf.key.get());
  } else {
    server = std::make_unique<httplib::Server>();
  }
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
  // The pattern matches any path, so unknown ones also reach Serve, where they are recorded and
  // get its JSON 404.
  server->Get(".*", serve);
  server->Post(".*", serve);
  server->Delete(".*", serve);
  server_ = std::make_unique<engine::testing::TestServer>(std::move(server), https_);
}

SocialServer::~SocialServer() {
  {
    // The flag changes under the mutex so that a stalled request cannot miss it between testing
    // the condition and going to sleep. The lock is released before the server is reset, because
    // woken handlers must take it again to finish.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  server_.reset();
}

std::string SocialServer::BaseUrl() const {
  return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(server_->port());
}
std::string SocialServer::AuthorityPem() const { return authority_ ? authority_->Pem() : std::string(); }

void SocialServer::AddUser(SocialUser user) {
  std::lock_guard lock(state_->mutex);
  // The key is read before the assignment moves the user into the map. An id added twice keeps
  // only the later user.
  state_->users[user.id] = std::move(user);
}
void SocialServer::AddToken(const std::string& token, const std::string& userId) {
  std::lock_guard lock(state_->mutex);
  state_->tokens[token] = userId;
}
void SocialServer::SetPageSize(int size) {
  std::lock_guard lock(state_->mutex);
  // At least 1, so a page with entries left always lists one; the app request cursor reads the
  // entry before its stopping point and needs that.
  state_->pageSize = std::max(1, size);
}
void SocialServer::SetEndlessFriends(bool endless) {
  std::lock_guard lock(state_->mutex);
  state_->endless = endless;
}
void SocialServer::SetFault(const std::string& path, SocialFault fault) {
  std::lock_guard lock(state_->mutex);
  // Replaces an earlier fault on the path together with what was left of its passFirst count.
  state_->faults[path] = std::move(fault);
}
void SocialServer::ClearFaults() {
  std::lock_guard lock(state_->mutex);
  state_->faults.clear();
}
std::vector<SocialRequest> SocialServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  // A copy, so the caller can walk it while further requests are being recorded.
  return state_->requests;
}
int SocialServer::Count(const std::string& method, const std::string& path) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->requests.begin(), state_->requests.end(), [&](const SocialRequest& r) {
    return r.method == method && r.path == path;
  }));
}
std::vector<std::string> SocialServer::AppRequestsFor(const std::string& userId) const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  auto found = state_->appRequests.find(userId);
  // Request 3 for user 42 reads "3_42", the form that DELETE takes. Looking up with find leaves no
  // empty list behind for an unknown user.
  if (found != state_->appRequests.end())
    for (const auto& request : found->second) out.push_back(request.id + "_" + userId);
  return out;
}
std::vector<std::string> SocialServer::AppRequestDataFor(const std::string& userId) const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  auto found = state_->appRequests.find(userId);
  if (found != state_->appRequests.end())
    for (const auto& request : found->second) out.push_back(request.data);
  return out;
}
std::string SocialServer::AddAppRequest(const std::string& recipient, const std::string& sender, const std::string& data) {
  std::lock_guard lock(state_->mutex);
  std::string id = std::to_string(state_->nextRequest++);
  state_->appRequests[recipient].push_back({id, sender, data});
  return id + "_" + recipient;
}

// A fault replaces only the answer: the route still runs first, so a POST or DELETE with a faulted
// status has its effect on the lists all the same.
void SocialServer::Serve(const httplib::Request& req, httplib::Response& res) {
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  std::map<std::string, std::string> query;
  for (const auto& [k, v] : req.params) query[k] = v;
  std::string token = query.count("access_token") ? query["access_token"] : std::string();
  query.erase("access_token");
  std::string path = req.path;
  // "/v2.9/me/friends" becomes "/me/friends"; a path without the version is taken as it is.
  if (path.rfind("/v2.9", 0) == 0) path = path.substr(5);
  auto tokenUser = s.tokens.find(token);
  std::string me = tokenUser == s.tokens.end() ? std::string() : tokenUser->second;
  // Recorded before the fault is applied, so a stalled request can already be counted while it
  // waits.
  s.requests.push_back({req.method, path, query, me, req.body});

  auto fault = s.faults.find(path);
  // A copy, since the stored fault may be erased just below or replaced by a setter while the
  // stall has released the mutex.
  std::optional<SocialFault> applied;
  if (fault != s.faults.end()) {
    // With passFirst 2, two requests pass and bring the stored count to 0; the third gets the
    // fault.
    if (fault->second.passFirst > 0) {
      --fault->second.passFirst;
    } else {
      applied = fault->second;
      if (!fault->second.sticky) s.faults.erase(fault);
    }
  }
  if (applied && applied->stallSeconds > 0) {
    // Waiting releases the mutex, so other requests and setters go on meanwhile. The condition
    // ends the stall early at shutdown and ignores spurious wakeups.
    s.wake.wait_for(lock, std::chrono::duration<double>(applied->stallSeconds), [&] { return s.stopping; });
    if (s.stopping) return;
  }

  int status = 200;
  std::string body;
  std::string type = "application/json";
  // POST is let through because its route looks for the token in the form body.
  if (req.method != "POST" && me.empty()) {
    status = 400;
    body = ErrorJson("Invalid OAuth access token.");
  } else if (path == "/me" && req.method == "GET") {
    // The reference stays valid although the friends loop may insert into the same map, as
    // std::map insertions do not move elements.
    const SocialUser& user = s.users[me];
    body = UserJson(user, false);
    if (query["fields"].find("friends") != std::string::npos) {
      body.pop_back();
      body += ",\"friends\":";
      // The first page, inline.
      std::string page;
      int size = s.pageSize, total = static_cast<int>(user.friends.size());
      page = "{\"data\":[";
      for (int i = 0; i < std::min(size, total); ++i) {
        if (i) page += ",";
        page += UserJson(s.users[user.friends[i]], true);
      }
      page += "]";
      // With 3 friends and a page size of 2, this page lists friends 0 and 1 and names after=2 as
      // the next.
      if (total > size || s.endless)
        page += ",\"paging\":{\"cursors\":{\"before\":\"0\",\"after\":\"" + std::to_string(size) +
                "\"},\"next\":\"" + BaseUrl() + "/v2.9/me/friends?after=" + std::to_string(size) + "\"}";
      page += ",\"summary\":{\"total_count\":" + std::to_string(total) + "}}";
      body += page + "}";
    }
  } else if (path == "/me/permissions" && req.method == "GET") {
    body = "{\"data\":[";
    const SocialUser& user = s.users[me];
    for (std::size_t i = 0; i < user.permissions.size(); ++i)
      body += (i ? "," : "") + std::string("{\"permission\":") + Quote(user.permissions[i]) + ",\"status\":\"granted\"}";
    body += "]}";
  } else if (path == "/me/friends" && req.method == "GET") {
    const SocialUser& user = s.users[me];
    // The cursor is an index into the friends list; a missing one reads as 0.
    int from = std::atoi(query["after"].c_str());
    int size = s.pageSize, total = static_cast<int>(user.friends.size());
    body = "{\"data\":[";
    for (int i = from, n = 0; i < total && n < size; ++i, ++n) {
      if (n) body += ",";
      body += UserJson(s.users[user.friends[i]], true);
    }
    body += "]";
    // From 2 with size 2 and 3 friends, 4 is not below 3, so paging ends here. An endless server
    // still names after=4, whose page has empty data.
    if (from + size < total || s.endless)
      body += ",\"paging\":{\"cursors\":{\"before\":\"" + std::to_string(from) + "\",\"after\":\"" +
              std::to_string(from + size) + "\"},\"next\":\"" + BaseUrl() + "/v2.9/me/friends?after=" +
              std::to_string(from + size) + "\"}";
    body += ",\"summary\":{\"total_count\":" + std::to_string(total) + "}}";
  } else if (path == "/apprequests" && req.method == "POST") {
    httplib::Params form;
    // The form body has the syntax of a query string, so the query parser reads the token,
    // recipients and data from it.
    httplib::detail::parse_query_text(req.body, form);
    std::string sender;
    if (auto t = form.find("access_token"); t != form.end() && s.tokens.count(t->second)) sender = s.tokens[t->second];
    std::vector<std::string> to;
    if (auto t = form.find("to"); t != form.end()) to = Split(t->second, ',');
    if (sender.empty()) {
      status = 400;
      body = ErrorJson("Invalid OAuth access token.");
    } else if (to.empty()) {
      status = 400;
      body = ErrorJson("No recipients.");
    } else {
      // One number serves all recipients; the recipient's id appended to it tells their entries
      // apart.
      std::string id = std::to_string(s.nextRequest++);
      std::string data = form.count("data") ? form.find("data")->second : std::string();
      body = "{\"request\":\"" + id + "\",\"to\":[";
      for (std::size_t i = 0; i < to.size(); ++i) {
        s.appRequests[to[i]].push_back({id, sender, data});
        body += (i ? "," : "") + Quote(to[i]);
      }
      body += "]}";
    }
  } else if (path == "/me/apprequests" && req.method == "GET") {
    // The cursor is the last listed request's number, so deletions between pages skip nothing.
    auto& list = s.appRequests[me];
    const int after = std::atoi(query["after"].c_str());
    // The page starts at the first number above the cursor: with 1, 4 and 5 waiting and after=2,
    // that is 4. No cursor reads as 0, below the first number.
    std::size_t i = 0;
    while (i < list.size() && std::atoi(list[i].id.c_str()) <= after) ++i;
    body = "{\"data\":[";
    for (int n = 0; i < list.size() && n < s.pageSize; ++i, ++n) {
      // The sender can be any text, so an unknown one gets an empty name instead of a new user
      // entry.
      auto sender = s.users.find(list[i].sender);
      body += (n ? "," : "") + std::string("{\"id\":") + Quote(list[i].id + "_" + me) + ",\"from\":{\"id\":" +
              Quote(list[i].sender) + ",\"name\":" + Quote(sender == s.users.end() ? "" : sender->second.name) +
              "},\"data\":" + Quote(list[i].data) + "}";
    }
    body += "]";
    if (i < list.size()) {
      const std::string cursor = list[i - 1].id;
      body += ",\"paging\":{\"cursors\":{\"after\":\"" + cursor + "\"},\"next\":\"" + BaseUrl() +
              "/v2.9/me/apprequests?after=" + cursor + "\"}";
    }
    body += "}";
  } else if (req.method == "DELETE") {
    std::string id = path.substr(1);
    auto cut = id.find('_');
    bool removed = false;
    // Only the recipient may delete a request.
    if (cut != std::string::npos && id.substr(cut + 1) == me) {
      auto& list = s.appRequests[id.substr(cut + 1)];
      auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.id == id.substr(0, cut); });
      if (found != list.end()) {
        // Removes this recipient's entry only; others who got the same number keep theirs.
        list.erase(found);
        removed = true;
      }
    }
    status = removed ? 200 : 404;
    body = removed ? "{\"success\":true}" : ErrorJson("Unknown request.");
  } else if (req.method == "GET" && path.size() > 8 && path.ends_with("/picture")) {
    // The 9 characters are the leading slash and "/picture": "/42/picture" has 11, which leaves 2
    // for "42".
    std::string id = path.substr(1, path.size() - 9);
    auto user = s.users.find(id);
    if (user == s.users.end() || user->second.picture.empty()) {
      status = 404;
      body = ErrorJson("No picture.");
    } else {
      type = "image/png";
      body.assign(user->second.picture.begin(), user->second.picture.end());
    }
  } else if (req.method == "GET" && s.users.count(path.substr(1))) {
    body = UserJson(s.users[path.substr(1)], false);
  } else {
    status = 404;
    body = ErrorJson("Unknown path " + path);
  }

  if (applied) {
    // Status and body are independent: a fault with neither only delays the normal answer, and a
    // status alone keeps the route's body.
    if (applied->status) status = *applied->status;
    if (applied->body) {
      body = *applied->body;
      type = "application/json";
    }
  }
  res.status = status;
  res.set_content(body, type);
}

}  // namespace social_testing
