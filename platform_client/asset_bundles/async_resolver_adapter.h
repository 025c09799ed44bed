#pragma once
// The routine forms of a synchronous resolver: each call returns a routine that does
// nothing until its first step, then runs the synchronous operation and yields its result
// once. An object that is no synchronous resolver fails at that step with a cast error.
// The resolver must outlive the routines it hands out (resolvers live with the manager).
#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "platform_client/asset_bundles/iasset_bundle_resolver.h"

namespace Zintu::Services::AssetBundleManager {

template <class T>
class AsyncResolverAdapter : public IAssetBundleResolver {
 public:
  TypedRoutinePtr<bool> Contains(const std::string& bundleName) override {
    return Coroutines::Yield<bool>([this, bundleName] { return Sync().ContainsSync(bundleName); });
  }
  TypedRoutinePtr<BundleNames> GetDependencies(const std::string& bundleName) override {
    return Coroutines::Yield<BundleNames>([this, bundleName] { return Sync().GetDependenciesSync(bundleName); });
  }
  TypedRoutinePtr<BundleInfoPtr> Resolve(const std::string& bundleName) override {
    return Coroutines::Yield<BundleInfoPtr>([this, bundleName] { return Sync().ResolveSync(bundleName); });
  }
  TypedRoutinePtr<OptionalResult<BundleInfoPtr>> TryResolve(const std::string& bundleName) override {
    return Coroutines::Yield<OptionalResult<BundleInfoPtr>>([this, bundleName] {
      BundleInfoPtr entry;
      if (Sync().TryResolveSync(bundleName, entry)) return OptionalResult<BundleInfoPtr>::Some(entry);
      return OptionalResult<BundleInfoPtr>::None();
    });
  }
  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override = 0;
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) override = 0;

 private:
  ISyncAssetBundleResolver& Sync() {
    auto* sync = dynamic_cast<ISyncAssetBundleResolver*>(this);
    if (sync == nullptr) throw engine::InvalidCastException();
    return *sync;
  }
};

}  // namespace Zintu::Services::AssetBundleManager
