/*
 * Answers the page bridge's queries from build settings and from session JSON held after parsing.
 */
#include "economy/backend/web_gl_bridge.h"

#include "economy/backend/backend_settings.h"
#include "foundation/json/json.h"

#ifndef GAME_FACEBOOK_APP_ID
#define GAME_FACEBOOK_APP_ID ""
#endif

std::string WebGLBridge::GetBackendUrl() { return BackendSettings::FromBuildAndEnvironment().BaseUrl; }

std::string WebGLBridge::GetFacebookAppId() { return GAME_FACEBOOK_APP_ID; }

const WebGLSessionData& WebGLBridge::GetSessionData() {
  // If parsing throws, the static stays uninitialised and the next call parses again.
  static const WebGLSessionData data = JSON::Deserialize<WebGLSessionData>(GetSessionDataString());
  return data;
}
