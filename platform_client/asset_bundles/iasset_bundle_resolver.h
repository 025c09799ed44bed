#pragma once
// The bundle resolvers' interfaces: for a bundle name, the entry meant, its dependencies
// and the addresses it is fetched from. The cached flag chooses the kind of fetch: set,
// through the bundle cache from the content network; not set, from the origin.
//
// Routines a resolver hands out must not outlive it (resolvers live with their manager).
// The synchronous interface names its operations with "Sync", since a C++ class cannot
// offer both forms under one name (the manifest resolvers implement both).
#include <memory>
#include <string>
#include <vector>

#include "foundation/routines/optional_result.h"
#include "foundation/routines/typed_routine.h"
#include "platform_client/asset_bundles/bundle_info.h"

namespace Zintu::Services::AssetBundleManager {

using BundleNames = std::vector<std::string>;

class ISyncAssetBundleResolver {
 public:
  virtual ~ISyncAssetBundleResolver() = default;
  virtual bool ContainsSync(const std::string& bundleName) = 0;
  // AssetBundleNotFoundException for an unknown name.
  virtual BundleNames GetDependenciesSync(const std::string& bundleName) = 0;
  virtual BundleInfoPtr ResolveSync(const std::string& bundleName) = 0;
  virtual bool TryResolveSync(const std::string& bundleName, BundleInfoPtr& entry) = 0;
  virtual std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) = 0;
};

class IAssetBundleResolver {
 public:
  virtual ~IAssetBundleResolver() = default;
  virtual TypedRoutinePtr<bool> Contains(const std::string& bundleName) = 0;
  virtual TypedRoutinePtr<BundleNames> GetDependencies(const std::string& bundleName) = 0;
  virtual TypedRoutinePtr<BundleInfoPtr> Resolve(const std::string& bundleName) = 0;
  virtual TypedRoutinePtr<OptionalResult<BundleInfoPtr>> TryResolve(const std::string& bundleName) = 0;
  virtual std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) = 0;
  // Tried in their order by the download service.
  virtual std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) = 0;
};

using AssetBundleResolverPtr = std::shared_ptr<IAssetBundleResolver>;

}  // namespace Zintu::Services::AssetBundleManager
