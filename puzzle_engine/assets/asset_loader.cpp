/*
 * Moves board assets from the active loader into the proxies of a process-wide registry.
 * LoadAllAsync runs LoadOne for the unfinished proxies; LoadOne lets the loader fill a shared
 * result, and AssignAsset then stores it and, for a component, fills the matching scene-object
 * proxy too. Release and ReleaseAll empty proxies and drop them from the registry before the
 * loader is told to unload. Proxies must be registered before LoadAllAsync is called, as it works
 * on the entries present at that moment.
 */
#include "puzzle_engine/assets/asset_loader.h"

#include <vector>

#include "foundation/routines/coroutines_start.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"

// Id and extension come first because Release finds related proxies by that prefix: "Entities/Red"
// with ".blueprint" gives "Entities/Red.blueprintEngine.GameObject" for the scene object.
std::string AssetLoaderKey(const std::string& id, const std::string& extension, const std::string& type) {
  return id + extension + type;
}

std::string IProxy::TypeOf(const std::any& asset) {
  if (!asset.has_value()) return "null";
  if (asset.type() == typeid(engine::Ref<engine::GameObject>)) return engine::FullTypeName<engine::GameObject>();
  if (asset.type() == typeid(std::shared_ptr<const engine::Sprite>)) return engine::FullTypeName<engine::Sprite>();
  if (asset.type() == typeid(std::shared_ptr<const engine::AudioClip>)) return engine::FullTypeName<engine::AudioClip>();
  return asset.type().name();
}

namespace {

struct ActiveLoader {
  AssetLoader* loader = nullptr;
  std::optional<std::type_index> type;  // kept after the loader is gone
};

ActiveLoader& Active() {
  static ActiveLoader active;
  return active;
}

}  // namespace

AssetLoader::~AssetLoader() {
  // A newer loader of the same type may already have taken the slot, so an older one clears it
  // only while it is still the active one.
  if (Active().loader == this) Active().loader = nullptr;
}

void AssetLoader::Activate(std::type_index concreteType) {
  auto& active = Active();
  // The check comes before both assignments, so a rejected loader leaves the active one in place.
  if (active.type && *active.type != concreteType)
    throw engine::InvalidOperationException("Enable only one of the Features that inherit from AssetLoader.");
  active.type = concreteType;
  active.loader = this;
}

AssetLoader* AssetLoader::GetInstance() { return Active().loader; }

OrderedMap<std::string, std::shared_ptr<IProxy>>& AssetLoader::registry() {
  static OrderedMap<std::string, std::shared_ptr<IProxy>> proxies;
  return proxies;
}

void AssetLoader::Register(const std::shared_ptr<IProxy>& proxy) { registry().Set(proxy->key(), proxy); }

void AssetLoader::ResetForTests() {
  registry().Clear();
  Active() = {};
  logWarningWhenLoadingSync = true;
}

engine::RoutinePtr AssetLoader::LoadAllAsync() {
  // A snapshot is taken because AssignAsset can register new scene-object proxies while the loads
  // run, which would change the registry during iteration.
  std::vector<std::shared_ptr<IProxy>> pending;
  for (const auto& [key, proxy] : registry())
    if (!proxy->finishedLoading()) pending.push_back(proxy);
  return Coroutines::StartAllAndAwait(std::move(pending), [](const std::shared_ptr<IProxy>& proxy) {
    return LoadAsync(proxy, !proxy->ignoreAssetNotFound());
  });
}

namespace {

engine::Coroutine LoadOne(std::shared_ptr<IProxy> proxy, bool assertLoaded) {
  auto result = std::make_shared<std::any>();
  // Without an active loader the result stays empty, and the proxy still ends up finished, with no
  // asset.
  if (auto* loader = AssetLoader::GetInstance()) co_yield loader->DoLoadAsync(proxy, result).Share();
  AssetLoader::AssignAsset(proxy, *result, assertLoaded);
  co_yield proxy;
}

}  // namespace

engine::RoutinePtr AssetLoader::LoadAsync(std::shared_ptr<IProxy> proxy, bool assertLoaded) {
  return LoadOne(std::move(proxy), assertLoaded).Share();
}

std::shared_ptr<IProxy> AssetLoader::AssignAsset(const std::shared_ptr<IProxy>& proxy, const std::any& asset,
                                                 bool /*assertLoaded*/) {
  // Checked before anything is stored, so a mismatch leaves both this proxy and the scene-object
  // proxy untouched.
  if (!proxy->Accepts(asset)) {
    engine::Log::Error("Could not cast " + proxy->assetId() + " of type " + IProxy::TypeOf(asset) + " to " +
                       proxy->type());
    throw engine::InvalidCastException("Unable to cast " + IProxy::TypeOf(asset) + " to " + proxy->type() + ".");
  }
  if (asset.has_value() && proxy->kind() == AssetKind::Component) {
    // LoadLater finds or creates the scene-object proxy, which then counts as finished and is not
    // loaded again. A bundle name it already has is kept.
    auto node = LoadLater<sceneNodeType>(proxy->assetId(), proxy->extension(), false);
    if (node->assetBundleName().empty()) node->assetBundleName(proxy->assetBundleName());
    node->SetAsset(proxy->SceneNodeOf(asset));
  }
  proxy->SetAsset(asset);
  return proxy;
}

void AssetLoader::Release(const std::shared_ptr<IProxy>& proxy, bool unloadAssetBundleIfLastAsset) {
  registry().Remove(proxy->key());
  proxy->SetAsset(std::any());
  if (proxy->kind() == AssetKind::Component) {
    const std::string prefix = proxy->assetId() + proxy->extension();
    std::vector<std::shared_ptr<IProxy>> same;
    for (const auto& [key, other] : registry())
      if (key.rfind(prefix, 0) == 0) same.push_back(other);
    // One remaining key with this prefix is dropped too. With two component proxies and their
    // scene object registered, releasing the first leaves two entries, which stay; releasing the
    // second leaves just the scene object, which goes with it.
    if (same.size() == 1) {
      registry().Remove(same[0]->key());
      same[0]->SetAsset(std::any());
    }
  }
  if (auto* loader = GetInstance()) loader->DoUnloadAsset(*proxy, unloadAssetBundleIfLastAsset);
}

void AssetLoader::ReleaseAll(bool unloadAssets) {
  // Proxies still held elsewhere lose their asset here but stay marked as finished, so Get on them
  // returns an empty handle.
  for (const auto& [key, proxy] : registry()) proxy->SetAsset(std::any());
  registry().Clear();
  if (auto* loader = GetInstance()) loader->DoUnloadAll(unloadAssets);
}

void AssetLoader::RegisterEntityViewAssetProxy(const Entity& entity) {
  // A blueprint name takes precedence over the type, so entities of different types can share one
  // view proxy.
  RegisterEntityViewAssetProxy(entity.blueprint.empty() ? entity.type : entity.blueprint);
}

void AssetLoader::RegisterEntityViewAssetProxy(const std::string& id) {
  const std::string assetId = "Entities/" + id;
  if (Has<EntityView>(assetId, ".blueprint")) return;
  LoadLater<EntityView>(assetId, ".blueprint", false);
}

void AssetLoader::RegisterEntitySceneNodeAssetProxy(const std::string& id) {
  LoadLater<sceneNodeType>("Entities/" + id, ".blueprint", false);
}
