/*
 * Turns the platform's proxy facts into a web proxy address. The first read through Settings fills
 * the shared state, which then answers every getter until it is reset.
 */
#include "foundation/device/proxy.h"

#include "engine/platform/device_facts.h"

namespace {
struct State {
  std::optional<AndroidProxySettings> settings;
  std::optional<WebProxy> defaultProxy;
};
State& TheState() {
  static State state;
  return state;
}
const AndroidProxySettings& Settings() {
  auto& state = TheState();
  if (!state.settings) {
    auto facts = engine::CurrentDeviceFacts();
    state.settings = AndroidProxySettings{facts.proxy.host, facts.proxy.port, facts.proxy.exclusionList};
  }
  return *state.settings;
}
}  // namespace

std::string Proxy::GetHost() { return Settings().Host; }
std::int32_t Proxy::GetPort() { return Settings().Port; }
std::string Proxy::GetExclusionList() { return Settings().ExclusionList; }

std::optional<WebProxy> Proxy::GetWebProxy() {
  const auto& s = Settings();
  if (s.Host.empty() || s.Port == 0 || s.Port == -1) return std::nullopt;
  return WebProxy{"http://" + s.Host + ":" + std::to_string(s.Port), s.Host, s.Port};
}

void Proxy::SetGlobalDefaultProxy() {
  // Without a usable proxy the assignment is skipped, so a default set earlier stays.
  if (auto proxy = GetWebProxy()) TheState().defaultProxy = std::move(proxy);
}

std::optional<WebProxy> Proxy::DefaultWebProxy() { return TheState().defaultProxy; }

void Proxy::ResetForTests() { TheState() = State(); }
