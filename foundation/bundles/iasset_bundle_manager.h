#pragma once
// What the game uses of the asset bundle manager, which the service platform client
// implements (its manager has further operations that only the platform client uses).
// Every operation runs on the main thread; waiting ones are routines whose failures are
// their faults.
//
//   auto load = manager->LoadAssetAsync<engine::Ref<engine::GameObject>>("gems", "Gems/Red.prefab", nullptr);
//
// Each load has a typed form (an AssetType and an engine::Value) that implementations
// override, and a generic form over the asset's value type that callers use. A class that
// overrides the typed forms hides the generic ones: call them through this interface.
#include <memory>
#include <string>

#include "engine/core/value.h"
#include "engine/runtime/exceptions.h"
#include "foundation/bundles/asset_type.h"
#include "foundation/bundles/download_monitor.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"

class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;

  // Resolves the bundle (loading or downloading it and its dependencies as needed, progress
  // to the monitor, which may be null) and yields the asset. A path the bundle lacks fails
  // with AssetNotFoundException, one of another type with AssetInvalidContentException.
  virtual TypedRoutinePtr<engine::Value> LoadAssetAsync(const AssetType& type, const std::string& bundleName,
                                                        const std::string& assetPath,
                                                        const std::shared_ptr<DownloadMonitor>& monitor) = 0;
  // The asset from a bundle already loaded with all its dependencies; otherwise fails at
  // once with AssetBundleNotLoadedException (missing and mistyped assets as above).
  virtual engine::Value LoadAssetSync(const AssetType& type, const std::string& bundleName,
                                      const std::string& assetPath) = 0;
  // Forgets the loaded bundle and unloads it, with or without the objects loaded from it;
  // a name that is not loaded is ignored.
  virtual void UnloadAssetBundle(const std::string& bundleName, bool unloadAssets) = 0;
  // Resolves the bundle, downloads it when missing and yields whether it is now in the
  // bundle cache.
  virtual TypedRoutinePtr<bool> PreloadAssetBundle(const std::string& bundleName,
                                                   const std::shared_ptr<DownloadMonitor>& monitor) = 0;

  template <class T>
  TypedRoutinePtr<T> LoadAssetAsync(const std::string& bundleName, const std::string& assetPath,
                                    const std::shared_ptr<DownloadMonitor>& monitor) {
    return Coroutines::ContinueWith(LoadAssetAsync(AssetType::Of<T>(), bundleName, assetPath, monitor),
                                    [](engine::Value asset) { return AssetAs<T>(asset); });
  }
  template <class T>
  T LoadAssetSync(const std::string& bundleName, const std::string& assetPath) {
    return AssetAs<T>(LoadAssetSync(AssetType::Of<T>(), bundleName, assetPath));
  }

 private:
  // Nothing stays T's default; a value of another type fails the cast.
  template <class T>
  static T AssetAs(const engine::Value& asset) {
    T typed{};
    if (!asset.IsNothing() && !RoutineValue::TryGet(asset, typed)) throw engine::InvalidCastException();
    return typed;
  }
};
