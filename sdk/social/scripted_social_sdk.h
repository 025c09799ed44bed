#pragma once
// An in-memory social SDK for tests: the test sets the session and the Graph answers per
// path; calls are recorded, and answers wait in a queue that Poll (or the world's frame
// loop, when one is current) delivers.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/subscription.h"
#include "sdk/social/social_sdk.h"

namespace sdk {

class ScriptedSocialSdk : public ISocialSdk {
 public:
  ScriptedSocialSdk();

  // Script.
  bool initSucceeds = true;
  bool initialized = false;
  std::string appId = "scripted-app";
  // What a login answers; on success the session becomes `loginToken`.
  SocialLoginAnswer loginAnswer;
  std::optional<SocialAccessToken> loginToken;
  std::optional<SocialAccessToken> token;  // the current session (a restored one when set up front)
  std::map<std::string, GraphAnswer> graph;  // by path; a path missing gives the error "no route"
  SocialAppLink appLink;
  AppRequestAnswer appRequestAnswer;

  // Record.
  std::vector<std::string> calls;  // "init", "activate", "login <perms joined by |>", "logout", "GET <path>"…
  int Count(const std::string& call) const;

  // Delivers the answers queued so far (not those their callbacks queue).
  void Poll();
  std::size_t pending() const { return queue_.size(); }

  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override { calls.push_back("activate"); }
  std::string AppId() const override { return appId; }
  bool IsLoggedIn() const override { return token.has_value(); }
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(const SocialLoginAnswer&)> onAnswer) override;
  void LogOut() override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token; }
  void SetGraphApiVersion(std::string version) override { version_ = std::move(version); }
  std::string GraphApiVersion() const override { return version_; }
  void GraphRequest(std::string path, GraphMethod method, std::function<void(GraphAnswer)> onAnswer) override;
  void AppRequest(std::string message, std::vector<std::string> recipients, std::string data, std::string title,
                  std::function<void(AppRequestAnswer)> onAnswer) override;
  void GetAppLink(std::function<void(const SocialAppLink&)> onAnswer) override;

 private:
  std::deque<std::function<void()>> queue_;
  std::string version_ = "v2.0";
  engine::Subscription frameHook_;
};

}  // namespace sdk
