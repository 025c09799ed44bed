#pragma once
// A published manifest's resolver: cached fetches go to the content-network bases in
// their order, uncached ones to the origin; an entry's absolute address is kept as it is.
#include <string>
#include <vector>

#include "platform_client/asset_bundles/abundle_manifest_resolver.h"

namespace Zintu::Services::AssetBundleManager {

class CDNAssetsResolver final : public ABundleManifestResolver {
 public:
  CDNAssetsResolver(std::string originBaseUrl, std::vector<std::string> cdnBaseUrls, BundleManifest manifest,
                    std::optional<std::vector<std::string>> activeVariants);

  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::string ClassName() const override { return "CDNAssetsResolver"; }

  const std::string& OriginBaseUrl() const { return _originBaseUrl; }
  const std::vector<std::string>& CdnBaseUrls() const { return _cdnBaseUrls; }

 private:
  static std::string OnBase(const std::string& base, const BundleInfoPtr& entry);

  std::string _originBaseUrl;
  std::vector<std::string> _cdnBaseUrls;
};

}  // namespace Zintu::Services::AssetBundleManager
