/*
 * Presents several bundle resolvers as one by asking them in order and using the first that
 * contains the name. Find does the search and remembers the winner in _found, and the routine
 * methods continue from its result. The address methods do not search: they read _found, so a
 * bundle must have been found here before its addresses can be asked for.
 */
#include "platform_client/asset_bundles/fallback_asset_bundle_resolver.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"

namespace Zintu::Services::AssetBundleManager {

FallbackAssetBundleResolver::FallbackAssetBundleResolver(std::vector<AssetBundleResolverPtr> resolvers)
    : _resolvers(std::move(resolvers)) {}

void FallbackAssetBundleResolver::AddResolver(AssetBundleResolverPtr resolver) {
  // A resolver added later is asked last, and names already remembered keep their earlier
  // resolver.
  _resolvers.push_back(std::move(resolver));
}

// The coroutine yields only named values: GCC 12 mishandles temporaries inside a co_yield
// expression.
TypedRoutinePtr<AssetBundleResolverPtr> FallbackAssetBundleResolver::Find(const std::string& bundleName) {
  // The resolver and the name are parameters, not captures, because parameters are copied into the
  // coroutine's frame while captures would vanish with the lambda when Find returns. The pointer
  // is plain, so this object must outlive the routine.
  auto body = [](FallbackAssetBundleResolver* self, std::string name) -> engine::Coroutine {
    // A remembered name is answered without asking the resolvers again.
    if (auto it = self->_found.find(name); it != self->_found.end()) {
      engine::Value remembered = RoutineValue::From(it->second);
      co_yield remembered;
      co_return;
    }
    // Iterates over a copy, because AddResolver may run while the coroutine is suspended and would
    // invalidate iterators into the member.
    const auto resolvers = self->_resolvers;
    for (const auto& resolver : resolvers) {
      bool contains = false;
      // A resolver that can answer synchronously is asked directly, which saves a yield.
      if (auto* sync = dynamic_cast<ISyncAssetBundleResolver*>(resolver.get())) {
        contains = sync->ContainsSync(name);
      } else {
        TypedRoutinePtr<bool> answer = resolver->Contains(name);
        engine::RoutinePtr step = answer;
        // The answer's routine has to finish before its value is read on the next line.
        co_yield step;
        contains = answer->TypedCurrent();
      }
      if (contains) {
        // The first match wins, so the same name in a later resolver stays hidden. The address
        // methods depend on this record.
        self->_found[name] = resolver;
        engine::Value found = RoutineValue::From(resolver);
        co_yield found;
        co_return;
      }
    }
    // A miss yields a null resolver and is not remembered, so a later search asks again and can
    // find the name in a resolver added since.
    engine::Value none = RoutineValue::From(AssetBundleResolverPtr());
    co_yield none;
  };
  return Coroutines::Cast<AssetBundleResolverPtr>(body(this, bundleName).Share());
}

TypedRoutinePtr<bool> FallbackAssetBundleResolver::Contains(const std::string& bundleName) {
  return Coroutines::ContinueWith<AssetBundleResolverPtr>(Find(bundleName),
                                                          [](const AssetBundleResolverPtr& found) { return found != nullptr; });
}

TypedRoutinePtr<BundleInfoPtr> FallbackAssetBundleResolver::Resolve(const std::string& bundleName) {
  return Coroutines::ContinueWith<AssetBundleResolverPtr>(
      Find(bundleName), [bundleName](const AssetBundleResolverPtr& found) -> TypedRoutinePtr<BundleInfoPtr> {
        // Thrown inside the continuation, so a missing bundle shows up as a failure of the
        // routine, once the search has ended.
        if (!found) throw AssetBundleNotFoundException(bundleName);
        return found->Resolve(bundleName);
      });
}

TypedRoutinePtr<BundleNames> FallbackAssetBundleResolver::GetDependencies(const std::string& bundleName) {
  return Coroutines::ContinueWith<AssetBundleResolverPtr>(
      Find(bundleName), [bundleName](const AssetBundleResolverPtr& found) -> TypedRoutinePtr<BundleNames> {
        if (!found) throw AssetBundleNotFoundException(bundleName);
        return found->GetDependencies(bundleName);
      });
}

TypedRoutinePtr<OptionalResult<BundleInfoPtr>> FallbackAssetBundleResolver::TryResolve(const std::string& bundleName) {
  return Coroutines::ContinueWith<AssetBundleResolverPtr>(
      Find(bundleName),
      [bundleName](const AssetBundleResolverPtr& found) -> TypedRoutinePtr<OptionalResult<BundleInfoPtr>> {
        // Here a missing bundle is an ordinary empty result, where Resolve would fail.
        if (!found) return Coroutines::Yield(OptionalResult<BundleInfoPtr>::None());
        return found->TryResolve(bundleName);
      });
}

AssetBundleResolverPtr FallbackAssetBundleResolver::Remembered(const std::string& entryName) const {
  auto it = _found.find(entryName);
  return it == _found.end() ? nullptr : it->second;
}

std::string FallbackAssetBundleResolver::GetUrlForAsset(const BundleInfoPtr& entry, bool cached) {
  if (!entry) throw engine::ArgumentNullException("entry");
  // Find stores the name that was asked for, while this looks up the entry's own name, so the two
  // must be the same text.
  auto resolver = Remembered(entry->Name());
  if (!resolver)
    throw engine::InvalidOperationException("Bundle Info has not beed resolved through this resolver: " +
                                            entry->ToString());
  return resolver->GetUrlForAsset(entry, cached);
}

std::vector<std::string> FallbackAssetBundleResolver::GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) {
  if (!entry) throw engine::ArgumentNullException("entry");
  // Follows the same rule as GetUrlForAsset, so the whole list comes from the one resolver that
  // was remembered. Addresses from different resolvers are not mixed.
  auto resolver = Remembered(entry->Name());
  if (!resolver)
    throw engine::InvalidOperationException("Bundle Info has not beed resolved through this resolver: " +
                                            entry->ToString());
  return resolver->GetUrlsForAsset(entry, cached);
}

}  // namespace Zintu::Services::AssetBundleManager
