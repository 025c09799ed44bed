/*
 * Talks to a Graph-style HTTP service and turns what it sends back into session, request and app
 * link answers for the game. The asynchronous calls either queue a ready answer in later_ or send
 * a request whose completion callback runs ToAnswer; Poll drains that queue and also polls the
 * client when it is not attached. Init has to finish before logins and requests reach the network,
 * since they check initialized_ first. Init and the login share OpenSession, the one place that
 * fills session_. Completion callbacks hold a weak_ptr to alive_, so an answer that outlives the
 * SDK touches none of its members.
 */
#include "sdk/social/graph_social_sdk.h"

#include <cstdlib>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/url_escape.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log.h"
#include "sdk/tracking_plugins/tracking_plugins.h"

namespace sdk {

namespace {
// getenv gives null for an unset variable, which std::string cannot be built from; unset and empty
// both end up as an empty setting.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string_view HostOf(std::string_view url, std::string_view scheme) {
  std::string_view rest = url.substr(scheme.size());
  std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return {};  // no credentials in the address
  // An IPv6 literal holds colons itself, so it is cut after its bracket: "[::1]:8080" gives
  // "[::1]". With no closing bracket, npos + 1 wraps to 0 and the host comes out empty, which
  // refuses the address.
  if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}
}  // namespace

GraphSocialSettings GraphSocialSettings::FromEnvironment() {
  GraphSocialSettings settings;
  settings.graphUrl = Env("GAME_SOCIAL_GRAPH_URL");
  settings.accessToken = Env("GAME_SOCIAL_ACCESS_TOKEN");
  settings.appId = Env("GAME_SOCIAL_APP_ID");
  settings.authorityFile = Env("GAME_SOCIAL_CA_FILE");
  return settings;
}

bool GraphSocialSdk::IsAllowedGraphUrl(std::string_view url) {
  if (url.starts_with("https://")) return !HostOf(url, "https://").empty();
  if (url.starts_with("http://")) {
    std::string_view host = HostOf(url, "http://");
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  }
  return false;
}

// Trailing slashes go because Address and AppRequest put their own "/" before the version.
GraphSocialSdk::GraphSocialSdk(GraphSocialSettings settings, std::shared_ptr<engine::HttpClient> client,
                               std::shared_ptr<const IGraphJsonReader> reader)
    : settings_(std::move(settings)), client_(std::move(client)), reader_(std::move(reader)) {
  while (!settings_.graphUrl.empty() && settings_.graphUrl.back() == '/') settings_.graphUrl.pop_back();
  if (!client_) client_ = std::make_shared<engine::HttpClient>();
  if (engine::Runtime* runtime = engine::Runtime::Current()) frameHook_ = runtime->AddPollingHook([this] { Poll(); });
}

GraphSocialSdk::~GraphSocialSdk() { *alive_ = false; }

void GraphSocialSdk::Poll() {
  // The count is taken up front, so answers queued by these callbacks wait for the next Poll. The
  // empty check covers an answer that calls Poll itself and drains the queue.
  std::size_t n = later_.size();
  for (std::size_t i = 0; i < n && !later_.empty(); ++i) {
    // Taken off the queue before it runs, because the answer may push to later_ again.
    auto answer = std::move(later_.front());
    later_.pop_front();
    if (engine::Runtime* world = engine::Runtime::Current()) world->NoteChange();  // an answer may change anything
    answer();
  }
  if (!client_->attached()) client_->Poll();
}

// With version "v2.9", "/me?fields=id" becomes "/v2.9/me?fields=id&access_token=…" after the graph
// address; a path without a query gets "?" instead of "&". The path is not escaped here, so
// callers pass it ready for a URL.
std::string GraphSocialSdk::Address(const std::string& path) const {
  std::string url = settings_.graphUrl + "/" + version_ + path;
  url += path.find('?') == std::string::npos ? '?' : '&';
  return url + "access_token=" + engine::UrlEscape(settings_.accessToken);
}

std::shared_ptr<engine::HttpRequest> GraphSocialSdk::Prepare(std::shared_ptr<engine::HttpRequest> request) const {
  request->SetConnectTimeout(settings_.connectTimeout);
  request->SetTimeout(settings_.totalTimeout);
  request->SetMaxResponseBytes(settings_.maxAnswerBytes);
  // IsAllowedGraphUrl checks the configured address alone; a followed redirect could lead to a
  // host it never saw.
  request->SetRedirectLimit(0);
  return request;
}

// A successful body that is neither a JSON object nor a PNG leaves error, result and texture all
// empty, so callers must cope with an answer that holds nothing.
GraphAnswer GraphSocialSdk::ToAnswer(const engine::HttpRequest& request) const {
  GraphAnswer answer;
  const std::string& body = request.body();
  // Without a reader no body counts as an object and resultJson stays empty. That is why callers
  // may use reader_ unchecked once resultJson is set.
  bool isObject = reader_ && reader_->IsObject(body);
  if (request.result() == engine::HttpResult::Success) {
    if (isObject) {
      // An error object can also come with a successful HTTP status, so the message is looked for
      // before the body counts as a result.
      answer.error = reader_->ErrorMessage(body);
      if (answer.error.empty()) answer.resultJson = body;
      return answer;
    }
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    if (engine::PngCodec::HasSignature(bytes)) {
      try {
        answer.texture = engine::PngCodec::Decode(bytes);
      } catch (const std::exception&) {
        answer.error = "The picture could not be decoded";
      }
    }
    return answer;
  }
  if (request.result() == engine::HttpResult::ProtocolError) {
    // The Graph's own message is preferred; without one the text is the status, such as "HTTP
    // 404".
    answer.error = isObject ? reader_->ErrorMessage(body) : std::string();
    if (answer.error.empty()) answer.error = "HTTP " + std::to_string(request.responseCode());
    return answer;
  }
  answer.error = request.error().empty() ? std::string(engine::HttpResultName(request.result())) : request.error();
  return answer;
}

// Runs two requests in a row: /me for the user id, then /me/permissions for the granted names.
// session_ is written only after the second answer, so a failed /me leaves an earlier session as
// it was.
void GraphSocialSdk::OpenSession(std::function<void(std::string error)> done) {
  auto me = Prepare(engine::HttpRequest::Get(Address("/me?fields=id")));
  std::weak_ptr<bool> alive = alive_;
  me->SetCompletedCallback([this, alive, done](engine::HttpRequest& request) {
    if (alive.expired()) return;
    GraphAnswer answer = ToAnswer(request);
    std::string userId = answer.resultJson ? reader_->MemberText(*answer.resultJson, "id") : std::string();
    if (userId.empty()) {
      done(answer.error.empty() ? "The access token names no user" : answer.error);
      return;
    }
    auto permissions = Prepare(engine::HttpRequest::Get(Address("/me/permissions")));
    permissions->SetCompletedCallback([this, alive, done, userId](engine::HttpRequest& request) {
      if (alive.expired()) return;
      GraphAnswer answer = ToAnswer(request);
      SocialAccessToken token{userId, settings_.accessToken, {}};
      // A failed permissions request still opens the session, with an empty permission list and no
      // error.
      if (answer.resultJson) token.permissions = reader_->GrantedPermissions(*answer.resultJson);
      session_ = std::move(token);
      done({});
    });
    client_->Send(permissions);
  });
  client_->Send(me);
}

// The callback tells that the start-up is over, not that it worked. A refused address leaves
// initialized_ false, a missing token initialises without a session, and a configured token
// initialises once OpenSession is done, even if that failed.
void GraphSocialSdk::Init(std::function<void()> onInitComplete) {
  if (!IsAllowedGraphUrl(settings_.graphUrl)) {
    if (settings_.graphUrl.empty())
      engine::Log::Info("Social network: no graph address is configured");
    else
      engine::Log::Warning("Social graph address refused: it must be https (http only to the loopback)");
    Later([onInitComplete] {
      if (onInitComplete) onInitComplete();
    });
    return;
  }
  if (settings_.accessToken.empty()) {
    Later([this, onInitComplete] {
      initialized_ = true;
      if (onInitComplete) onInitComplete();
    });
    return;
  }
  // A configured token is a remembered session: the start-up finds it logged in.
  OpenSession([this, onInitComplete](const std::string&) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

// The requested permissions are not used: a login runs OpenSession again for the configured token,
// which also brings back a session that LogOut dropped.
void GraphSocialSdk::LogInWithReadPermissions(std::vector<std::string>,
                                              std::function<void(const SocialLoginAnswer&)> onAnswer) {
  if (!initialized_ || settings_.accessToken.empty()) {
    Later([onAnswer] {
      if (onAnswer) onAnswer({"No social access token is configured", false});
    });
    return;
  }
  OpenSession([onAnswer](const std::string& error) {
    if (onAnswer) onAnswer({error, false});
  });
}

void GraphSocialSdk::GraphRequest(std::string path, GraphMethod method, std::function<void(GraphAnswer)> onAnswer) {
  if (!initialized_) {
    Later([onAnswer] {
      if (onAnswer) onAnswer({"The social SDK is not initialised", std::nullopt, std::nullopt});
    });
    return;
  }
  // Indexed by the values of GraphMethod (0, 1, 2), so the order must match the enum.
  static const char* const kMethods[] = {"GET", "POST", "DELETE"};
  auto request = Prepare(engine::HttpRequest::Create(kMethods[static_cast<int>(method)], Address(path)));
  std::weak_ptr<bool> alive = alive_;
  request->SetCompletedCallback([this, alive, onAnswer](engine::HttpRequest& done) {
    if (alive.expired() || !onAnswer) return;
    onAnswer(ToAnswer(done));
  });
  client_->Send(request);
}

void GraphSocialSdk::AppRequest(std::string message, std::vector<std::string> recipients, std::string data,
                                std::string title, std::function<void(AppRequestAnswer)> onAnswer) {
  if (recipients.empty() || !initialized_) {
    Later([onAnswer, empty = recipients.empty()] {
      if (onAnswer) onAnswer({empty ? "No recipients" : "The social SDK is not initialised", false, {}, {}});
    });
    return;
  }
  std::string to;
  // Recipients "12" and "34" become "12,34", which is then escaped as one form value.
  for (const auto& id : recipients) to += (to.empty() ? "" : ",") + id;
  std::string form = "message=" + engine::UrlEscape(message) + "&to=" + engine::UrlEscape(to) +
                     "&data=" + engine::UrlEscape(data) + "&title=" + engine::UrlEscape(title) +
                     "&access_token=" + engine::UrlEscape(settings_.accessToken);
  // The token already travels in the form body, so the address is built by hand; Address would add
  // it to the URL as well.
  auto request = Prepare(engine::HttpRequest::Post(settings_.graphUrl + "/" + version_ + "/apprequests",
                                                   std::move(form), "application/x-www-form-urlencoded"));
  std::weak_ptr<bool> alive = alive_;
  request->SetCompletedCallback([this, alive, onAnswer](engine::HttpRequest& done) {
    if (alive.expired() || !onAnswer) return;
    GraphAnswer answer = ToAnswer(done);
    AppRequestAnswer result;
    result.error = answer.error;
    // Tested before the request id, because a cancelled answer without an id would otherwise turn
    // into an error.
    if (answer.resultJson && reader_->MemberIsTrue(*answer.resultJson, "cancelled")) {
      result.cancelled = true;  // the sender closed the request without sending it
    } else if (answer.resultJson) {
      result.requestId = reader_->MemberText(*answer.resultJson, "request");
      result.recipients = reader_->TextList(*answer.resultJson, "to");
      if (result.requestId.empty() && result.error.empty()) result.error = "No request id in the answer";
    } else if (result.error.empty()) {
      result.error = "No result dictionary";
    }
    onAnswer(std::move(result));
  });
  client_->Send(request);
}

void GraphSocialSdk::GetAppLink(std::function<void(const SocialAppLink&)> onAnswer) {
  // Works before Init too. The link is looked up when the answer is delivered, not when it is
  // asked for.
  Later([this, onAnswer] {
    // The link the app was opened with (the --app-link option), unless the settings name one.
    SocialAppLink link = settings_.appLink;
    if (link.targetUrl.empty()) link.targetUrl = AppLinkData::GetValue().value_or(std::string());
    if (onAnswer) onAnswer(link);
  });
}

}  // namespace sdk
