#pragma once
// The browser build's page bridge, with the fixed answers of this build. Start-up calls
// only the two progress operations, which do nothing here; nothing calls the others.
#include <string>

#include "foundation/json/json_fields.h"

struct WebGLSessionData {
  std::string user_id;
  std::string access_token;
  static void Describe(JsonFields<WebGLSessionData>& f) {
    f.Field("user_id", &WebGLSessionData::user_id).Field("access_token", &WebGLSessionData::access_token);
  }
};

class WebGLBridge {
 public:
  static void ProgressSet(float /*progress*/) {}
  static void ProgressHide() {}
  // The game server's base address (the client's setting).
  static std::string GetBackendUrl();
  // A setting of the build (GAME_FACEBOOK_APP_ID), empty without one.
  static std::string GetFacebookAppId();
  static std::string GetEnvironmentString() { return "production"; }
  static std::string GetLang() { return "de"; }
  static void InitFacebookSDK() {}
  static bool IsFacebookJavascriptLoaded() { return true; }
  static std::string GetExtraTrackingParams() { return R"({"session":"dev"})"; }
  static std::string GetSessionDataString() { return "{}"; }
  // Parsed once from GetSessionDataString; the same object afterwards.
  static const WebGLSessionData& GetSessionData();
};
