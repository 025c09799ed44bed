#pragma once
// Where the board's assets come from. Every asset the board needs is an AssetProxy
// registered under its key in one process-wide registry; proxies are registered while the
// level is set up, loaded together before the views are made (LoadAllAsync), and read by
// the code that needs them. One concrete loader is active at a time: the first of one
// concrete type fixes that type for the rest of the process ("Enable only one ..."), a
// later one of the same type replaces it. The active loader is held weakly (it dies with
// its board injector); the registry outlives rounds, so later rounds find their proxies
// loaded. ResetForTests forgets both.
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <optional>

#include "engine/core/coroutine.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/util/ordered_map.h"

class Entity;

class AssetLoader {
 public:
  virtual ~AssetLoader();

  // The engine's component base and scene-object types: a component proxy shares its
  // loaded object with the scene-object proxy of the same id and extension.
  using componentType = engine::Component;
  using sceneNodeType = engine::GameObject;

  // On by default; the level editor switches it off while editing.
  static inline bool logWarningWhenLoadingSync = true;

  // The active loader, or null.
  static AssetLoader* GetInstance();
  static std::string GetKey(const std::string& id, const std::string& extension, const std::string& type) {
    return AssetLoaderKey(id, extension, type);
  }

  // The registered proxy of that key, created and registered when missing, not loaded. A
  // component proxy whose scene-object proxy already finished takes its component at once.
  template <class T>
  static std::shared_ptr<AssetProxy<T>> LoadLater(const std::string& id, const std::string& extension,
                                                  bool ignoreAssetNotFound = false);
  static std::shared_ptr<AssetProxy<sceneNodeType>> LoadLater(const std::string& id, const std::string& extension,
                                                              bool ignoreAssetNotFound) {
    return LoadLater<sceneNodeType>(id, extension, ignoreAssetNotFound);
  }
  // The asset, loaded now (with a warning unless preloaded) when not finished.
  template <class T>
  static AssetHandle<T> Load(const std::shared_ptr<AssetProxy<T>>& proxy, bool assertLoaded = true);
  template <class T>
  static AssetHandle<T> Load(const std::string& id, const std::string& extension, bool assertLoaded = true) {
    return Load<T>(LoadLater<T>(id, extension, false), assertLoaded);
  }
  template <class T>
  static bool Has(const std::string& id, const std::string& extension) {
    return registry().Contains(GetKey(id, extension, engine::FullTypeName<T>()));
  }
  // Registers when needed; gives out the asset and answers whether it finished loading.
  template <class T>
  static bool TryGet(const std::string& id, const std::string& extension, AssetHandle<T>& asset) {
    auto proxy = LoadLater<T>(id, extension, false);
    asset = proxy->asset;
    return proxy->finishedLoading();
  }
  template <class T>
  static bool TryLoad(const std::string& id, const std::string& extension, AssetHandle<T>& asset) {
    asset = Load<T>(id, extension, false);
    return static_cast<bool>(asset);
  }

  // Loads every registered proxy that has not finished, all at once; ends when all have.
  static engine::RoutinePtr LoadAllAsync();
  // Loads one proxy through the active loader.
  static engine::RoutinePtr LoadAsync(std::shared_ptr<IProxy> proxy, bool assertLoaded);
  // Stores a loaded asset (or none) into its proxy; a component also fills the
  // scene-object proxy of the same id and extension. Logs "Could not cast ..." and throws
  // InvalidCastException for an asset of another type (the proxy stays as it was).
  static std::shared_ptr<IProxy> AssignAsset(const std::shared_ptr<IProxy>& proxy, const std::any& asset,
                                             bool assertLoaded);
  static void Release(const std::shared_ptr<IProxy>& proxy, bool unloadAssetBundleIfLastAsset = false);
  static void ReleaseAll(bool unloadAssets = false);

  // "Entities/<blueprint or type>" with ".blueprint" as an EntityView proxy.
  static void RegisterEntityViewAssetProxy(const Entity& entity);
  static void RegisterEntityViewAssetProxy(const std::string& id);
  static void RegisterEntitySceneNodeAssetProxy(const std::string& id);

  static const OrderedMap<std::string, std::shared_ptr<IProxy>>& assets() { return registry(); }
  // Forgets the registry, the active loader and its type (tests only).
  static void ResetForTests();

  // The loader's own loads: a routine that stores what it found (or nothing) in `result`,
  // and the synchronous load.
  virtual engine::Coroutine DoLoadAsync(std::shared_ptr<IProxy> proxy, std::shared_ptr<std::any> result) = 0;
  virtual std::any DoLoad(const IProxy& proxy) = 0;
  virtual void DoUnloadAsset(const IProxy& /*proxy*/, bool /*unloadAssetBundleIfLastAsset*/) {}
  virtual void DoUnloadAll(bool /*unloadAssets*/) {}

 protected:
  // Concrete loaders call this from their constructor with their own type.
  void Activate(std::type_index concreteType);

 private:
  static OrderedMap<std::string, std::shared_ptr<IProxy>>& registry();
  static void Register(const std::shared_ptr<IProxy>& proxy);
};

template <class T>
std::shared_ptr<AssetProxy<T>> AssetLoader::LoadLater(const std::string& id, const std::string& extension,
                                                      bool ignoreAssetNotFound) {
  const std::string key = GetKey(id, extension, engine::FullTypeName<T>());
  if (auto* found = registry().Find(key)) {
    auto typed = std::dynamic_pointer_cast<AssetProxy<T>>(*found);
    if (!typed) {
      engine::Log::Error(engine::Format("Casting exception for proxy {0}. Has Type {1}, tried casting to {2}", key,
                                        (*found)->type(), engine::FullTypeName<T>()));
      throw engine::InvalidCastException("Unable to cast " + (*found)->type() + " to " + engine::FullTypeName<T>() +
                                         ".");
    }
    return typed;
  }
  auto proxy = std::make_shared<AssetProxy<T>>(id, extension, ignoreAssetNotFound);
  if constexpr (std::is_base_of_v<componentType, T>) {
    const std::string nodeKey = GetKey(id, extension, engine::FullTypeName<sceneNodeType>());
    if (auto* node = registry().Find(nodeKey); node && (*node)->finishedLoading()) {
      proxy->assetBundleName((*node)->assetBundleName());
      auto sceneNode = std::any_cast<engine::Ref<sceneNodeType>>((*node)->GetAsset());
      proxy->SetAsset(proxy->FromSceneNode(sceneNode));
    }
  }
  Register(proxy);
  return proxy;
}

template <class T>
AssetHandle<T> AssetLoader::Load(const std::shared_ptr<AssetProxy<T>>& proxy, bool assertLoaded) {
  if (!proxy->finishedLoading()) {
    if (logWarningWhenLoadingSync)
      engine::Log::Warning(engine::Format(
          "Asset {0} (type: {1}) hasn't been preloaded, will try to load it synchronosuly", proxy->assetId(),
          proxy->type()));
    auto* loader = GetInstance();
    AssignAsset(proxy, loader ? loader->DoLoad(*proxy) : std::any(), assertLoaded);
  }
  return proxy->asset;
}
