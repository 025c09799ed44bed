#pragma once
// A resolver over one manifest. Bundle names are cut to their base name (the text before
// the first "."), and each base name stands for one entry, chosen among its variants by
// the active variants in their order (the first in manifest order carrying the first
// active variant that any carries), else the first of the group in manifest order.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform_client/asset_bundles/async_resolver_adapter.h"
#include "platform_client/asset_bundles/bundle_manifest.h"

namespace Zintu::Services::AssetBundleManager {

class ABundleManifestResolver : public AsyncResolverAdapter<ABundleManifestResolver>, public ISyncAssetBundleResolver {
 public:
  ABundleManifestResolver(BundleManifest manifest, std::optional<std::vector<std::string>> activeVariants);

  bool ContainsSync(const std::string& bundleName) override;
  BundleNames GetDependenciesSync(const std::string& bundleName) override;
  BundleInfoPtr ResolveSync(const std::string& bundleName) override;
  bool TryResolveSync(const std::string& bundleName, BundleInfoPtr& entry) override;
  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override = 0;

  // "[<class>(<base names joined by ",">)]".
  std::string ToString() const;
  virtual std::string ClassName() const = 0;

  static std::string BaseNameOf(const std::string& bundleName);

 private:
  std::shared_ptr<BundleInfo> Find(const std::string& bundleName) const;

  std::vector<std::string> _baseNames;  // in manifest order
  std::unordered_map<std::string, std::shared_ptr<BundleInfo>> _chosen;
};

}  // namespace Zintu::Services::AssetBundleManager
