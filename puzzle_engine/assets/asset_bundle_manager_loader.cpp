/*
 * Loads assets out of asset bundles for proxies. The configuration maps a proxy to a bundle and a
 * base path, the bundle manager loads the asset by its full path, and Requested turns the loaded
 * value into what the proxy's kind calls for. The loading methods also note the bundle's name in
 * the proxy, and unloading later relies on that name to find the bundle and see whether other
 * assets still use it. Without a manager, loading and unloading do nothing.
 */
#include "puzzle_engine/assets/asset_bundle_manager_loader.h"

#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/routines/coroutines_start.h"
#include "foundation/routines/routine_value.h"

namespace {

AssetType TypeToLoad(const IProxy& proxy) {
  switch (proxy.kind()) {
    case AssetKind::Sprite:
      return AssetType::Of<std::shared_ptr<const engine::Sprite>>();
    case AssetKind::AudioClip:
      return AssetType::Of<std::shared_ptr<const engine::AudioClip>>();
    default:
      // Scene nodes and components are both loaded as a GameObject; Requested then lets the proxy
      // take what it needs from the node.
      return AssetType::Of<engine::Ref<engine::GameObject>>();
  }
}

}  // namespace

AssetBundleManagerLoader::AssetBundleManagerLoader(std::shared_ptr<IAssetBundleManager> manager,
                                                   std::shared_ptr<Configuration> configuration)
    : manager_(std::move(manager)), configuration_(std::move(configuration)) {
  // Later code uses configuration_ without a null test, so a default one stands in. The manager
  // may stay null and is tested at each use.
  if (!configuration_) configuration_ = std::make_shared<Configuration>();
  Activate(typeid(AssetBundleManagerLoader));
}

std::string AssetBundleManagerLoader::FullPath(const IProxy& proxy,
                                               const Configuration::AssetBundleMapping& mapping) const {
  const std::string base = mapping.basePath.empty() ? configuration_->core.AssetBasePath() : mapping.basePath;
  // No separator is added, so the base path must bring its own: "gems/", "red" and ".png" give
  // "gems/red.png".
  return base + proxy.assetId() + proxy.extension();
}

// Gives an empty any when the loaded value is null or of another type than the proxy's kind
// expects, so a mismatch looks like a missing asset.
std::any AssetBundleManagerLoader::Requested(const IProxy& proxy, const engine::Value& loaded) const {
  switch (proxy.kind()) {
    case AssetKind::SceneNode:
    case AssetKind::Component: {
      engine::Ref<engine::GameObject> node;
      if (!RoutineValue::TryGet(loaded, node) || !node) return {};
      return proxy.FromSceneNode(node);
    }
    case AssetKind::Sprite: {
      std::shared_ptr<const engine::Sprite> sprite;
      return RoutineValue::TryGet(loaded, sprite) && sprite ? std::any(sprite) : std::any();
    }
    case AssetKind::AudioClip: {
      std::shared_ptr<const engine::AudioClip> clip;
      return RoutineValue::TryGet(loaded, clip) && clip ? std::any(clip) : std::any();
    }
  }
  return {};
}

// The loaded value goes into the shared result, which stays untouched when there is no mapping,
// the asset is missing or the load did not complete.
engine::Coroutine AssetBundleManagerLoader::DoLoadAsync(std::shared_ptr<IProxy> proxy,
                                                        std::shared_ptr<std::any> result) {
  const auto mapping = configuration_->core.GetAssetBundleMappingForAssetPath(*proxy);
  if (!mapping || !manager_) co_return;
  // Noted before the load starts, so DoUnloadAsset knows the bundle even if the asset turns out to
  // be missing.
  proxy->assetBundleName(mapping->assetBundleName);
  auto load = Coroutines::Start<engine::Value>(
      manager_->LoadAssetAsync(TypeToLoad(*proxy), mapping->assetBundleName, FullPath(*proxy, *mapping), nullptr),
      [](std::exception_ptr) {});
  while (!load->IsCompleted()) co_yield nullptr;
  if (load->IsFaulted()) {
    try {
      // Rethrown to sort by type: a missing asset is caught below, while other exceptions leave
      // this routine.
      std::rethrow_exception(load->Exception());
    } catch (const AssetNotFoundException&) {
      co_return;  // a missing asset leaves the proxy empty
    }
  }
  if (load->IsRanToCompletion()) *result = Requested(*proxy, load->Result());
}

std::any AssetBundleManagerLoader::DoLoad(const IProxy& proxy) {
  const auto mapping = configuration_->core.GetAssetBundleMappingForAssetPath(proxy);
  if (!mapping || !manager_) return {};
  // The proxy arrives as const, yet its bundle name has to be noted here as in DoLoadAsync.
  const_cast<IProxy&>(proxy).assetBundleName(mapping->assetBundleName);
  try {
    return Requested(proxy, manager_->LoadAssetSync(TypeToLoad(proxy), mapping->assetBundleName, FullPath(proxy, *mapping)));
  } catch (const AssetNotFoundException&) {
    return {};
  }
}

void AssetBundleManagerLoader::DoUnloadAsset(const IProxy& proxy, bool unloadAssetBundleIfLastAsset) {
  if (!unloadAssetBundleIfLastAsset || !manager_ || proxy.assetBundleName().empty()) return;
  // The bundle stays while another entry names it. The proxy itself must already be out of
  // assets(), or it would match its own name and the bundle would never be unloaded.
  for (const auto& [key, other] : assets())
    if (other->assetBundleName() == proxy.assetBundleName()) return;
  manager_->UnloadAssetBundle(proxy.assetBundleName(), true);
}

void AssetBundleManagerLoader::DoUnloadAll(bool unloadAssets) {
  if (!manager_) return;
  for (const auto& mapping : configuration_->core.assetBundleMappings)
    manager_->UnloadAssetBundle(mapping.assetBundleName, unloadAssets);
}

engine::Coroutine AssetBundleManagerLoader::PreloadAssetBundles(std::shared_ptr<DownloadMonitor> monitor,
                                                                std::shared_ptr<std::vector<bool>> results) {
  if (!manager_) co_return;
  // All preloads are started before the first is awaited, so one slow bundle does not hold back
  // the start of the others.
  std::vector<std::shared_ptr<Future<bool>>> loads;
  for (const auto& mapping : configuration_->core.assetBundleMappings)
    loads.push_back(Coroutines::Start<bool>(manager_->PreloadAssetBundle(mapping.assetBundleName, monitor)));
  for (const auto& load : loads)
    while (!load->IsCompleted()) co_yield nullptr;
  results->clear();
  // One entry per mapping, in the order of the mappings. A failed preload becomes false instead of
  // an exception, so a success followed by a failure gives {true, false}.
  for (const auto& load : loads) results->push_back(load->IsRanToCompletion() && load->Result());
}
