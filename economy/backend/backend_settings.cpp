#include "economy/backend/backend_settings.h"

#include <cstdlib>

#ifndef GAME_BACKEND_URL
#define GAME_BACKEND_URL ""
#endif
#ifndef GAME_BACKEND_KEY
#define GAME_BACKEND_KEY ""
#endif

namespace {
std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

std::optional<std::string> BackendSettings::AcceptedBaseUrl(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  std::string_view rest;
  if (StartsWith(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWith(url, "http://")) {
    rest = url.substr(7);
    std::string_view host = rest.substr(0, rest.find_first_of(":/"));
    if (StartsWith(rest, "[::1]")) host = "[::1]";
    if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (rest.empty() || rest.find_first_of("?#@ ") != std::string_view::npos) return std::nullopt;
  return std::string(url);
}

BackendSettings BackendSettings::FromBuildAndEnvironment() {
  BackendSettings settings;
  settings.BaseUrl = AcceptedBaseUrl(FromEnvironment("GAME_BACKEND_URL", GAME_BACKEND_URL)).value_or("");
  settings.Key = FromEnvironment("GAME_BACKEND_KEY", GAME_BACKEND_KEY);
  return settings;
}
