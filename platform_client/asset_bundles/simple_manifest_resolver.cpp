/*
 * Every manifest name gets an address by joining it to one base fixed at construction; no table is
 * consulted here, so a name the server lacks still resolves.
 */
#include "platform_client/asset_bundles/simple_manifest_resolver.h"

#include "platform_client/asset_bundles/platform.h"
#include "platform_client/asset_bundles/url_helper.h"

namespace Zintu::Services::AssetBundleManager {

SimpleManifestResolver::SimpleManifestResolver(std::optional<std::string> baseUrl)
    : _baseUrl(baseUrl.value_or("http://127.0.0.1:7888/" + Platform::GetPlatformName() + "/")) {}

std::shared_ptr<IManifestInfo> SimpleManifestResolver::Resolve(const std::string& manifestName) {
  // The list repeats the base, so it holds two equal addresses.
  return std::make_shared<ManifestInfo>(std::nullopt, URLHelper::Concat({_baseUrl, manifestName}), _baseUrl,
                                        std::vector<std::string>{_baseUrl, _baseUrl});
}

}  // namespace Zintu::Services::AssetBundleManager
