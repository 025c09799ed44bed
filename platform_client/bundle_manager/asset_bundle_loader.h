#pragma once
// Loads from one engine bundle object: assets (synchronously or as a polled request) and
// scenes by name among the loaded bundles. A name the bundle lacks is
// AssetNotFoundException; one it holds that gives nothing as the asked type is
// AssetInvalidContentException with the type's name.
#include <memory>
#include <string>

#include "engine/bundles/asset_bundle.h"
#include "foundation/bundles/asset_type.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"
#include "platform_client/asset_bundles/bundled_scene.h"

namespace Zintu::Services::AssetBundleManager {

class AssetBundleLoader {
 public:
  AssetBundleLoader() = delete;

  static engine::Value LoadAssetSync(const AssetType& type, const std::shared_ptr<engine::AssetBundle>& bundle,
                                     const std::string& assetName);
  static TypedRoutinePtr<engine::Value> LoadAssetAsync(const AssetType& type,
                                                       const std::shared_ptr<engine::AssetBundle>& bundle,
                                                       const std::string& assetName);
  // The same, then the bundle is unloaded keeping the loaded objects, on failure too.
  static engine::Value LoadAssetSyncAndClose(const AssetType& type, const std::shared_ptr<engine::AssetBundle>& bundle,
                                             const std::string& assetName);
  static TypedRoutinePtr<engine::Value> LoadAssetAsyncAndClose(const AssetType& type,
                                                               const std::shared_ptr<engine::AssetBundle>& bundle,
                                                               const std::string& assetName);

  template <class T>
  static T LoadAssetSync(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& assetName) {
    return Typed<T>(LoadAssetSync(AssetType::Of<T>(), bundle, assetName));
  }
  template <class T>
  static TypedRoutinePtr<T> LoadAssetAsync(const std::shared_ptr<engine::AssetBundle>& bundle,
                                           const std::string& assetName) {
    return Coroutines::ContinueWith(LoadAssetAsync(AssetType::Of<T>(), bundle, assetName),
                                    [](engine::Value asset) { return Typed<T>(asset); });
  }
  template <class T>
  static T LoadAssetSyncAndClose(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& assetName) {
    return Typed<T>(LoadAssetSyncAndClose(AssetType::Of<T>(), bundle, assetName));
  }
  template <class T>
  static TypedRoutinePtr<T> LoadAssetAsyncAndClose(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                   const std::string& assetName) {
    return Coroutines::ContinueWith(LoadAssetAsyncAndClose(AssetType::Of<T>(), bundle, assetName),
                                    [](engine::Value asset) { return Typed<T>(asset); });
  }

  // Added to the open scenes when additive, replacing them otherwise. A scene that no
  // loaded bundle holds fails with InvalidOperationException.
  static TypedRoutinePtr<BundledScene> LoadSceneAsync(const std::string& sceneName, bool isAdditive);
  static BundledScene LoadSceneSync(const std::string& sceneName, bool isAdditive);

 private:
  template <class T>
  static T Typed(const engine::Value& asset) {
    T typed{};
    if (!asset.IsNothing() && !RoutineValue::TryGet(asset, typed)) throw engine::InvalidCastException();
    return typed;
  }
};

}  // namespace Zintu::Services::AssetBundleManager
