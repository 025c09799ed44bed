/*
 * Reads the server address and signing key, letting the environment override the build's values,
 * and vets the address before it is used. The address is taken apart from left to right: scheme,
 * host, port, then whatever follows. A refused address leaves BaseUrl empty, which makes Usable()
 * false.
 */
#include "economy/backend/backend_settings.h"

#include <cstdlib>
#include <mutex>

#include "engine/runtime/log.h"
#include "engine/runtime/log_text.h"

#ifndef GAME_BACKEND_URL
#define GAME_BACKEND_URL ""
#endif
#ifndef GAME_BACKEND_KEY
#define GAME_BACKEND_KEY ""
#endif

namespace {
// A variable that is set but empty counts as unset and gives the fallback.
std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

std::optional<std::string> BackendSettings::AcceptedBaseUrl(std::string_view url, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  std::string_view rest;
  const bool https = StartsWith(url, "https://");
  if (https) rest = url.substr(8);
  else if (StartsWith(url, "http://")) rest = url.substr(7);
  else return refuse("only https, or plain http to a loopback host, is used");
  // The cast keeps bytes above 0x7F from turning negative where char is signed and passing for
  // control characters. A "?" has to be refused because the request address appends its own query.
  for (char c : rest)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '?' || c == '#' || c == '@')
      return refuse("it holds user info, a query, a fragment, a space or a control character");
  std::string_view host, after;
  // An IPv6 host contains colons itself, so its end is the bracket, not the first colon. The
  // brackets stay part of the host, as in "[::1]".
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return refuse("its IPv6 host has no closing bracket");
    host = rest.substr(0, close + 1);
  } else {
    host = rest.substr(0, rest.find_first_of(":/"));
  }
  after = rest.substr(host.size());
  if (host.empty() || host == "[]") return refuse("it names no host");
  // Only a port (digits) may stand between the host and the path.
  if (!after.empty() && after.front() == ':') {
    after.remove_prefix(1);
    // For "8080/api" this is 4 and "/api" remains; for digits alone it is npos and nothing
    // remains. A lone colon leaves an empty text, which also gives npos and so needs its own test.
    const std::size_t digits = after.find_first_not_of("0123456789");
    if (digits == 0 || after.empty()) return refuse("its port is not a number");
    after.remove_prefix(digits == std::string_view::npos ? after.size() : digits);
  }
  if (!after.empty() && after.front() != '/') return refuse("only a port may follow the host");
  if (!https && host != "127.0.0.1" && host != "localhost" && host != "[::1]")
    return refuse("plain http is used only to a loopback host (127.0.0.1, localhost or [::1])");
  return std::string(url);
}

BackendSettings BackendSettings::FromBuildAndEnvironment() {
  BackendSettings settings;
  const std::string url = FromEnvironment("GAME_BACKEND_URL", GAME_BACKEND_URL);
  std::string why;
  settings.BaseUrl = AcceptedBaseUrl(url, &why).value_or("");
  // An address that was not set at all is no error; one that was set and refused is.
  if (settings.BaseUrl.empty() && !url.empty()) {
    // Said once per address: the settings are read again by whoever needs them.
    static std::mutex mutex;
    // Holds just the latest refused address, so a different one is logged again.
    static std::string logged;
    std::lock_guard lock(mutex);
    if (logged != url) {
      logged = url;
      engine::Log::Error("[Backend] The game server address '" + engine::EscapedForLog(url) + "' is refused: " + why +
                         "; no call is sent.");
    }
  }
  settings.Key = FromEnvironment("GAME_BACKEND_KEY", GAME_BACKEND_KEY);
  return settings;
}
