#pragma once
// The desktop's social SDK: Graph-style HTTP on the engine's client. The session is the
// access token given in the configuration (GAME_SOCIAL_ACCESS_TOKEN); it is held in memory
// only, sent as the access_token parameter, and never logged or stored. The Graph address
// (GAME_SOCIAL_GRAPH_URL) must be https; plain http only to the loopback.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/subscription.h"
#include "sdk/social/graph_json_reader.h"
#include "sdk/social/social_sdk.h"

namespace engine {
class HttpClient;
class HttpRequest;
}  // namespace engine

namespace sdk {

struct GraphSocialSettings {
  std::string graphUrl;
  std::string accessToken;
  std::string appId;
  // A PEM file of an authority trusted besides the system's (a loopback server's).
  std::string authorityFile;
  // Answered as the pending app link; empty: the one the app was opened with (sdk::AppLinkData).
  SocialAppLink appLink;
  // Requests give up after these (seconds); a stalled server never holds the game up longer.
  double connectTimeout = 5;
  double totalTimeout = 10;
  std::size_t maxAnswerBytes = std::size_t{4} << 20;

  // GAME_SOCIAL_GRAPH_URL, GAME_SOCIAL_ACCESS_TOKEN, GAME_SOCIAL_APP_ID and GAME_SOCIAL_CA_FILE.
  static GraphSocialSettings FromEnvironment();
};

class GraphSocialSdk : public ISocialSdk {
 public:
  // Without a world, call Poll once per frame (it also polls the client when it made it).
  GraphSocialSdk(GraphSocialSettings settings, std::shared_ptr<engine::HttpClient> client,
                 std::shared_ptr<const IGraphJsonReader> reader);
  ~GraphSocialSdk() override;

  // https anywhere; http only to 127.0.0.1, ::1 or localhost.
  static bool IsAllowedGraphUrl(std::string_view url);

  // Delivers the answers that need no request.
  void Poll();

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override {}
  std::string AppId() const override { return settings_.appId; }
  bool IsLoggedIn() const override { return session_.has_value(); }
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(const SocialLoginAnswer&)> onAnswer) override;
  void LogOut() override { session_.reset(); }
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return session_; }
  void SetGraphApiVersion(std::string version) override { version_ = std::move(version); }
  std::string GraphApiVersion() const override { return version_; }
  void GraphRequest(std::string path, GraphMethod method, std::function<void(GraphAnswer)> onAnswer) override;
  void AppRequest(std::string message, std::vector<std::string> recipients, std::string data, std::string title,
                  std::function<void(AppRequestAnswer)> onAnswer) override;
  void GetAppLink(std::function<void(const SocialAppLink&)> onAnswer) override;

 private:
  std::string Address(const std::string& path) const;
  std::shared_ptr<engine::HttpRequest> Prepare(std::shared_ptr<engine::HttpRequest> request) const;
  GraphAnswer ToAnswer(const engine::HttpRequest& request) const;
  // Asks the Graph who the configured token belongs to and what it may do.
  void OpenSession(std::function<void(std::string error)> done);
  void Later(std::function<void()> answer) { later_.push_back(std::move(answer)); }

  GraphSocialSettings settings_;
  std::shared_ptr<engine::HttpClient> client_;
  std::shared_ptr<const IGraphJsonReader> reader_;
  bool initialized_ = false;
  std::optional<SocialAccessToken> session_;
  std::string version_ = "v2.9";
  std::deque<std::function<void()>> later_;
  engine::Subscription frameHook_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
