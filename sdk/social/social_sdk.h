#pragma once
// Our own layer in place of the social network's SDK: what the game's social session relies
// on, and nothing more. Every answer arrives on the main thread from the frame loop, never
// inside the call that asked for it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/runtime/type_name.h"

namespace sdk {

struct SocialAccessToken {
  std::string userId;
  std::string tokenString;
  std::vector<std::string> permissions;  // the granted ones
};

struct SocialLoginAnswer {
  std::string error;  // empty when there was none
  bool cancelled = false;
};

enum class GraphMethod : int { Get = 0, Post = 1, Delete = 2 };

// A Graph answer: an error text, the result when it is a JSON object (its text, for the
// caller to read), and a picture when the answer was one that decoded.
struct GraphAnswer {
  std::string error;
  std::optional<std::string> resultJson;
  std::optional<engine::Texture> texture;
};

struct AppRequestAnswer {
  std::string error;
  bool cancelled = false;
  std::vector<std::string> recipients;
  std::string requestId;
};

// An app link as the social SDK answers it (empty: none is pending).
struct SocialAppLink {
  std::string targetUrl;
};

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual std::string AppId() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                        std::function<void(const SocialLoginAnswer&)> onAnswer) = 0;
  virtual void LogOut() = 0;
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  virtual void SetGraphApiVersion(std::string version) = 0;
  virtual std::string GraphApiVersion() const = 0;
  // The path starts with "/" and may carry a query.
  virtual void GraphRequest(std::string path, GraphMethod method, std::function<void(GraphAnswer)> onAnswer) = 0;
  virtual void AppRequest(std::string message, std::vector<std::string> recipients, std::string data,
                          std::string title, std::function<void(AppRequestAnswer)> onAnswer) = 0;
  virtual void GetAppLink(std::function<void(const SocialAppLink&)> onAnswer) = 0;
};

}  // namespace sdk

GAME_TYPE_NAME(sdk::ISocialSdk, "Sdk.ISocialSdk")
