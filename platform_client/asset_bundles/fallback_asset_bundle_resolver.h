#pragma once
// A chain of resolvers: a name goes to the first resolver that contains it (remembered
// under the name as asked). Synchronous resolvers answer at once; from the first routine
// resolver on, the search runs as a routine.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform_client/asset_bundles/iasset_bundle_resolver.h"

namespace Zintu::Services::AssetBundleManager {

class FallbackAssetBundleResolver final : public IAssetBundleResolver {
 public:
  explicit FallbackAssetBundleResolver(std::vector<AssetBundleResolverPtr> resolvers = {});
  void AddResolver(AssetBundleResolverPtr resolver);

  TypedRoutinePtr<bool> Contains(const std::string& bundleName) override;
  TypedRoutinePtr<BundleNames> GetDependencies(const std::string& bundleName) override;
  TypedRoutinePtr<BundleInfoPtr> Resolve(const std::string& bundleName) override;
  TypedRoutinePtr<OptionalResult<BundleInfoPtr>> TryResolve(const std::string& bundleName) override;
  // InvalidOperationException "Bundle Info has not beed resolved through this resolver: "
  // and the entry's text for an entry no resolver of the chain was found for.
  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) override;

  const std::vector<AssetBundleResolverPtr>& Resolvers() const { return _resolvers; }

 private:
  // A routine yielding the resolver for the name, or none.
  TypedRoutinePtr<AssetBundleResolverPtr> Find(const std::string& bundleName);
  AssetBundleResolverPtr Remembered(const std::string& entryName) const;

  std::vector<AssetBundleResolverPtr> _resolvers;
  std::unordered_map<std::string, AssetBundleResolverPtr> _found;
};

}  // namespace Zintu::Services::AssetBundleManager
