#pragma once
// The device's proxy settings, read once. No caller in the game.
#include <cstdint>
#include <optional>
#include <string>

struct AndroidProxySettings {
  std::string Host;
  std::int32_t Port = 0;
  std::string ExclusionList;
};

struct WebProxy {
  std::string address;  // "http://host:port"
  std::string host;
  std::int32_t port = 0;
};

class Proxy {
 public:
  static std::string GetHost();
  static std::int32_t GetPort();
  static std::string GetExclusionList();
  // None for an empty host or a port of 0 or -1.
  static std::optional<WebProxy> GetWebProxy();
  // Makes GetWebProxy's proxy the default for web requests (DefaultWebProxy); nothing
  // when there is none.
  static void SetGlobalDefaultProxy();
  static std::optional<WebProxy> DefaultWebProxy();

  static void ResetForTests();
};
