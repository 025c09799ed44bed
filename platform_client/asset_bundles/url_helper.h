#pragma once
// Addresses of the content network. The hosts are deployment settings, read from the
// resource "Settings/ContentNetwork" ({"origin", "cdn", "fallbackCdn"}) unless set by
// SetHosts; the paths below them are fixed:
//   origin        <origin>/cdn-service-production/{account}/{environment}/{platform}
//   CDN           <cdn>/{account}/{environment}/{platform}
//   fallback CDN  <fallbackCdn>/{account}/{environment}/{platform}
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json_fields.h"

namespace Zintu::Services::AssetBundleManager {

struct ContentNetworkHosts {
  static constexpr const char* kSettingsPath = "Settings/ContentNetwork";
  // Placeholders that never resolve, for a build without the setting.
  std::string origin = "https://origin.content.invalid";
  std::string cdn = "https://cdn.content.invalid";
  std::string fallbackCdn = "https://cdn-fallback.content.invalid";

  // The setting, or the placeholders for the members it lacks (all of them when it does
  // not parse, which is logged).
  static ContentNetworkHosts FromSettings();

  static void Describe(JsonFields<ContentNetworkHosts>& f) {
    f.Field("origin", &ContentNetworkHosts::origin)
        .Field("cdn", &ContentNetworkHosts::cdn)
        .Field("fallbackCdn", &ContentNetworkHosts::fallbackCdn);
  }
};

class URLHelper {
 public:
  // Joins the non-empty parts with exactly one "/" at each joint.
  static std::string Concat(const std::vector<std::string>& parts);
  static std::string Concat(std::initializer_list<std::string_view> parts);
  // "dir/name.ext" with "k" gives "dir/name_k.ext".
  static std::string InsertCacheKiller(std::string_view path, std::string_view cacheKiller);
  // Not empty and beginning with "https://", "http://" or "file:/".
  static bool IsAbsoluteUrl(std::string_view address);

  static std::string GetOriginBaseUrl(std::string_view account, std::string_view environment);
  static std::string GetCdnBaseUrl(std::string_view account, std::string_view environment);
  static std::string GetFallbackCdnBaseUrl(std::string_view account, std::string_view environment);

  static const ContentNetworkHosts& Hosts();
  static void SetHosts(ContentNetworkHosts hosts);
  // Back to the setting on next use.
  static void ResetHosts();
};

}  // namespace Zintu::Services::AssetBundleManager
