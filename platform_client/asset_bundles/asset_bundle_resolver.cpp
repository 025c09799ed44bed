/*
 * Decides for each bundle between the in-app copy and the main resolver's. Names the app lacks go
 * straight to the main resolver. For the others, its entry is fetched first and wins only if
 * Differing finds another hash. Resolve notes the in-app choices in _inAppNames, which the URL
 * methods consult, so it must have run to its result before they are asked. TryResolve makes the
 * same choice without noting it.
 */
#include "platform_client/asset_bundles/asset_bundle_resolver.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"

namespace Zintu::Services::AssetBundleManager {

// The coroutines here yield only named values: GCC 12 mishandles temporaries inside a
// co_yield expression (a conditional's copy was released twice).

AssetBundleResolver::AssetBundleResolver(AssetBundleResolverPtr mainResolver,
                                         std::shared_ptr<ABundleManifestResolver> inAppResolver)
    : _mainResolver(std::move(mainResolver)), _inAppResolver(std::move(inAppResolver)) {
  if (!_mainResolver) throw engine::ArgumentNullException("mainResolver");
}

// False for everything when there is no in-app resolver, so the code behind this check can use
// _inAppResolver without a null test.
bool AssetBundleResolver::InApp(const std::string& bundleName) const {
  return _inAppResolver && _inAppResolver->ContainsSync(bundleName);
}

// Null means the in-app copy wins: the main resolver has no entry, or one with the same hash.
// inApp itself must not be null.
BundleInfoPtr AssetBundleResolver::Differing(const OptionalResult<BundleInfoPtr>& main, const BundleInfoPtr& inApp) {
  if (main.HasValue() && main.Value() && main.Value()->Hash128() != inApp->Hash128()) return main.Value();
  return nullptr;
}

TypedRoutinePtr<bool> AssetBundleResolver::Contains(const std::string& bundleName) {
  // No hash comparison is needed, as the bundle exists whichever copy is chosen later.
  if (InApp(bundleName)) return Coroutines::Yield(true);
  return _mainResolver->Contains(bundleName);
}

TypedRoutinePtr<BundleInfoPtr> AssetBundleResolver::Resolve(const std::string& bundleName) {
  if (!InApp(bundleName)) return _mainResolver->Resolve(bundleName);
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies
  // those into its frame, while captures would die with the lambda object. The name is copied for
  // the same reason; self is a raw pointer, so this resolver must outlive the routine.
  auto body = [](AssetBundleResolver* self, std::string name) -> engine::Coroutine {
    const auto tried = self->_mainResolver->TryResolve(name);
    engine::RoutinePtr main = tried;
    co_yield main;
    // Read only after the yield above, once the nested routine has had its turn to produce a
    // result.
    const OptionalResult<BundleInfoPtr> mainEntry = tried->TypedCurrent();
    const BundleInfoPtr inApp = self->_inAppResolver->ResolveSync(name);
    const BundleInfoPtr published = Differing(mainEntry, inApp);
    // Noted before the result is yielded, so the caller can ask for the address at once. The key
    // is the entry's own name, the one the URL methods look up, not the requested string.
    if (!published) self->_inAppNames.insert(inApp->Name());
    engine::Value result = RoutineValue::From(published ? published : inApp);
    co_yield result;
  };
  return Coroutines::Cast<BundleInfoPtr>(body(this, bundleName).Share());
}

TypedRoutinePtr<OptionalResult<BundleInfoPtr>> AssetBundleResolver::TryResolve(const std::string& bundleName) {
  if (!InApp(bundleName)) return _mainResolver->TryResolve(bundleName);
  auto body = [](AssetBundleResolver* self, std::string name) -> engine::Coroutine {
    const auto tried = self->_mainResolver->TryResolve(name);
    engine::RoutinePtr main = tried;
    co_yield main;
    const OptionalResult<BundleInfoPtr> mainEntry = tried->TypedCurrent();
    const BundleInfoPtr inApp = self->_inAppResolver->ResolveSync(name);
    const BundleInfoPtr published = Differing(mainEntry, inApp);
    // Always a Some, since the in-app copy is there to fall back on.
    engine::Value result = RoutineValue::From(OptionalResult<BundleInfoPtr>::Some(published ? published : inApp));
    co_yield result;
  };
  return Coroutines::Cast<OptionalResult<BundleInfoPtr>>(body(this, bundleName).Share());
}

TypedRoutinePtr<BundleNames> AssetBundleResolver::GetDependencies(const std::string& bundleName) {
  if (!InApp(bundleName)) return _mainResolver->GetDependencies(bundleName);
  // A synchronous main resolver is compared on the spot, without a coroutine. ContainsSync comes
  // first because ResolveSync may throw for an unknown name.
  if (auto* sync = dynamic_cast<ISyncAssetBundleResolver*>(_mainResolver.get())) {
    if (!sync->ContainsSync(bundleName) ||
        sync->ResolveSync(bundleName)->Hash128() == _inAppResolver->ResolveSync(bundleName)->Hash128())
      return Coroutines::Yield(_inAppResolver->GetDependenciesSync(bundleName));
    return _mainResolver->GetDependencies(bundleName);
  }
  auto body = [](AssetBundleResolver* self, std::string name) -> engine::Coroutine {
    const auto tried = self->_mainResolver->TryResolve(name);
    engine::RoutinePtr main = tried;
    co_yield main;
    const OptionalResult<BundleInfoPtr> mainEntry = tried->TypedCurrent();
    const BundleInfoPtr inApp = self->_inAppResolver->ResolveSync(name);
    // Dependencies must come from the same side as the bundle. The co_return keeps the in-app list
    // from being yielded after the published one.
    if (Differing(mainEntry, inApp)) {
      engine::RoutinePtr published = self->_mainResolver->GetDependencies(name);
      co_yield published;
      co_return;
    }
    engine::Value result = RoutineValue::From(self->_inAppResolver->GetDependenciesSync(name));
    co_yield result;
  };
  return Coroutines::Cast<BundleNames>(body(this, bundleName).Share());
}

std::string AssetBundleResolver::GetUrlForAsset(const BundleInfoPtr& entry, bool cached) {
  if (!entry) throw engine::ArgumentNullException("entry");
  if (_inAppNames.contains(entry->Name())) return _inAppResolver->GetUrlForAsset(entry, cached);
  return _mainResolver->GetUrlForAsset(entry, cached);
}

std::vector<std::string> AssetBundleResolver::GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) {
  if (!entry) throw engine::ArgumentNullException("entry");
  // The in-app resolver is asked for a single address, so the list has one element.
  if (_inAppNames.contains(entry->Name())) return {_inAppResolver->GetUrlForAsset(entry, cached)};
  return _mainResolver->GetUrlsForAsset(entry, cached);
}

}  // namespace Zintu::Services::AssetBundleManager
