#pragma once
// The main resolver with the resolver of the bundles inside the app: a bundle the app
// contains is taken from the app unless the main resolver publishes it with another hash.
// Names whose in-app copy Resolve chose keep their in-app addresses from then on.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform_client/asset_bundles/abundle_manifest_resolver.h"
#include "platform_client/asset_bundles/iasset_bundle_resolver.h"

namespace Zintu::Services::AssetBundleManager {

class AssetBundleResolver final : public IAssetBundleResolver {
 public:
  AssetBundleResolver(AssetBundleResolverPtr mainResolver, std::shared_ptr<ABundleManifestResolver> inAppResolver);

  TypedRoutinePtr<bool> Contains(const std::string& bundleName) override;
  TypedRoutinePtr<BundleNames> GetDependencies(const std::string& bundleName) override;
  TypedRoutinePtr<BundleInfoPtr> Resolve(const std::string& bundleName) override;
  TypedRoutinePtr<OptionalResult<BundleInfoPtr>> TryResolve(const std::string& bundleName) override;
  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) override;

  const AssetBundleResolverPtr& MainResolver() const { return _mainResolver; }
  const std::shared_ptr<ABundleManifestResolver>& InAppResolver() const { return _inAppResolver; }

 private:
  bool InApp(const std::string& bundleName) const;
  // The main resolver's entry when it has one whose hash differs from the in-app copy's.
  static BundleInfoPtr Differing(const OptionalResult<BundleInfoPtr>& main, const BundleInfoPtr& inApp);

  AssetBundleResolverPtr _mainResolver;
  std::shared_ptr<ABundleManifestResolver> _inAppResolver;
  std::set<std::string, std::less<>> _inAppNames;
};

}  // namespace Zintu::Services::AssetBundleManager
