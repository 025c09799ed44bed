#pragma once
// Where the game server is and the key requests are signed with. Both are settings:
// the build's GAME_BACKEND_URL / GAME_BACKEND_KEY definitions, overridden at run time by
// the environment variables of the same names. Neither has a value in the source, and
// the key is never logged. Plain http is accepted only for loopback hosts; a refused
// address is logged (once) with why, and no call is sent.
#include <optional>
#include <string>
#include <string_view>

struct BackendSettings {
  std::string BaseUrl;  // scheme and host, no trailing slash
  std::string Key;

  static BackendSettings FromBuildAndEnvironment();
  // An https address, or http to 127.0.0.1, localhost or [::1], with at most a port after
  // the host; a trailing slash is dropped. None for anything else, and why in `why`.
  static std::optional<std::string> AcceptedBaseUrl(std::string_view url, std::string* why = nullptr);
  bool Usable() const { return !BaseUrl.empty() && !Key.empty(); }
};
