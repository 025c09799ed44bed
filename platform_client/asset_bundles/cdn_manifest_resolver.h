#pragma once
// Manifest addresses on the content network for an account and environment: a manifest
// whose MD5 is known is fetched from the CDN under a name carrying the MD5, any other
// from the origin.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform_client/asset_bundles/manifest_info.h"

namespace Zintu::Services::AssetBundleManager {

class CDNManifestResolver final : public IManifestResolver {
 public:
  CDNManifestResolver(std::optional<std::string> account, std::optional<std::string> environment,
                      std::optional<std::map<std::string, std::string>> manifestMd5s = std::nullopt,
                      std::optional<std::string> path = std::nullopt);

  std::shared_ptr<IManifestInfo> Resolve(const std::string& manifestName) override;

  const std::string& OriginUrl() const { return _originUrl; }
  const std::string& CdnUrl() const { return _cdnUrl; }
  const std::string& FallbackCdnUrl() const { return _fallbackCdnUrl; }

 private:
  std::map<std::string, std::string> _md5s;
  std::string _originUrl;
  std::string _cdnUrl;
  std::string _fallbackCdnUrl;
};

}  // namespace Zintu::Services::AssetBundleManager
