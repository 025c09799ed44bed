/*
 * Works out where a manifest is fetched from. The constructor builds the origin, CDN and fallback
 * addresses once, and Resolve then picks one by whether the manifest's MD5 is known.
 */
#include "platform_client/asset_bundles/cdn_manifest_resolver.h"

#include "platform_client/asset_bundles/url_helper.h"

namespace Zintu::Services::AssetBundleManager {

CDNManifestResolver::CDNManifestResolver(std::optional<std::string> account, std::optional<std::string> environment,
                                         std::optional<std::map<std::string, std::string>> manifestMd5s,
                                         std::optional<std::string> path)
    : _md5s(manifestMd5s.value_or(std::map<std::string, std::string>{})) {
  // A missing account, environment or path is treated as empty text.
  const std::string a = account.value_or(""), e = environment.value_or(""), p = path.value_or("");
  _originUrl = URLHelper::Concat({URLHelper::GetOriginBaseUrl(a, e), p});
  _cdnUrl = URLHelper::Concat({URLHelper::GetCdnBaseUrl(a, e), p});
  _fallbackCdnUrl = URLHelper::Concat({URLHelper::GetFallbackCdnBaseUrl(a, e), p});
}

std::shared_ptr<IManifestInfo> CDNManifestResolver::Resolve(const std::string& manifestName) {
  // The name must match a key exactly. A key with an empty MD5 still counts as known and leads to
  // the CDN.
  auto md5 = _md5s.find(manifestName);
  std::string address = md5 != _md5s.end()
                            ? URLHelper::Concat({_cdnUrl, URLHelper::InsertCacheKiller(manifestName, md5->second)})
                            : URLHelper::Concat({_originUrl, manifestName});
  // Both kinds of base go along whichever address was picked, with the main CDN ahead of the
  // fallback.
  return std::make_shared<ManifestInfo>(std::nullopt, std::move(address), _originUrl,
                                        std::vector<std::string>{_cdnUrl, _fallbackCdnUrl});
}

}  // namespace Zintu::Services::AssetBundleManager
