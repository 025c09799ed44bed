/*
 * Builds the addresses of the content network from hosts and fixed path parts. The hosts are
 * loaded from the settings on first use and then kept in one static slot, which SetHosts fills and
 * ResetHosts empties. The base addresses are put together by Concat, so a host may end in a slash
 * or not.
 */
#include "platform_client/asset_bundles/url_helper.h"

#include <memory>
#include <optional>

#include "engine/core/resources.h"
#include "foundation/json/json.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/platform.h"

namespace Zintu::Services::AssetBundleManager {

namespace {
// An empty slot means that the hosts are not chosen yet. The slot has no lock.
std::optional<ContentNetworkHosts>& ChosenHosts() {
  static std::optional<ContentNetworkHosts> hosts;
  return hosts;
}

std::string PlatformPath(std::string_view account, std::string_view environment) {
  return URLHelper::Concat({account, environment, Platform::GetPlatformName()});
}
}  // namespace

ContentNetworkHosts ContentNetworkHosts::FromSettings() {
  auto text = engine::Resources::LoadText(kSettingsPath);
  if (!text) return {};
  try {
    return JSON::Deserialize<ContentNetworkHosts>(*text);
  } catch (const std::exception&) {
    // A broken setting costs a log line and gives the placeholders, so callers get no exception
    // from a failed parse.
    Utilities::Log::ErrorFormatted("Could not parse: {0}", *text);
    return {};
  }
}

std::string URLHelper::Concat(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (part.front() != '/') {
      if (!text.empty() && text.back() != '/') text += '/';
      text += part;
    } else if (!text.empty() && text.back() == '/') {
      // Both sides bring a slash, so the part is appended from index 1: "a/" and "/b" give "a/b".
      text.append(part, 1);
    } else {
      text += part;
    }
  }
  return text;
}

std::string URLHelper::Concat(std::initializer_list<std::string_view> parts) {
  std::vector<std::string> list;
  for (auto part : parts) list.emplace_back(part);
  return Concat(list);
}

std::string URLHelper::InsertCacheKiller(std::string_view path, std::string_view cacheKiller) {
  auto slash = path.find_last_of('/');
  std::string_view directory = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = file.find_last_of('.');
  std::string_view stem = dot == std::string_view::npos ? file : file.substr(0, dot);
  // The extension keeps its dot, and only the last dot counts: "a.b.json" with "k" gives
  // "a.b_k.json".
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  return Concat({directory, std::string(stem) + "_" + std::string(cacheKiller) + std::string(extension)});
}

bool URLHelper::IsAbsoluteUrl(std::string_view address) {
  return address.starts_with("https://") || address.starts_with("http://") || address.starts_with("file:/");
}

const ContentNetworkHosts& URLHelper::Hosts() {
  auto& hosts = ChosenHosts();
  // The result is kept even when it is the placeholders, so a setting added later is not seen
  // until ResetHosts.
  if (!hosts) hosts = ContentNetworkHosts::FromSettings();
  return *hosts;
}

void URLHelper::SetHosts(ContentNetworkHosts hosts) { ChosenHosts() = std::move(hosts); }
// Destroys the stored hosts, so a reference obtained from Hosts() must not be used after this.
void URLHelper::ResetHosts() { ChosenHosts().reset(); }

std::string URLHelper::GetOriginBaseUrl(std::string_view account, std::string_view environment) {
  return Concat({Hosts().origin, "/cdn-service-production", PlatformPath(account, environment)});
}

std::string URLHelper::GetCdnBaseUrl(std::string_view account, std::string_view environment) {
  return Concat({Hosts().cdn, PlatformPath(account, environment)});
}

std::string URLHelper::GetFallbackCdnBaseUrl(std::string_view account, std::string_view environment) {
  return Concat({Hosts().fallbackCdn, PlatformPath(account, environment)});
}

}  // namespace Zintu::Services::AssetBundleManager
