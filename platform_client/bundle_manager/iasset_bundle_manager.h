#pragma once
// The asset bundle manager with every operation: the game's four (the foundation's
// interface, which the board reaches it through) and the platform client's own. Waiting
// operations are routines run on the main thread; failures are their faults.
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/bundles/iasset_bundle_manager.h"
#include "platform_client/asset_bundles/bundled_scene.h"

namespace Zintu::Services::AssetBundleManager {

// The exception family lives with the foundation's interface; these are its names here.
using ::AssetBundleException;
using ::AssetBundleNotFoundException;
using ::AssetBundleNotLoadedException;
using ::AssetInvalidContentException;
using ::AssetNotFoundException;
using ::ABMInitialisationException;
using ::CorruptAssetBundleException;

using AssetBundlePtr = std::shared_ptr<engine::AssetBundle>;

class IAssetBundleManager : public ::IAssetBundleManager {
 public:
  using ::IAssetBundleManager::LoadAssetAsync;
  using ::IAssetBundleManager::LoadAssetSync;

  // The cached-use address of every record, loading and failed ones too, in record order.
  virtual std::vector<std::string> GetLoadedBundleUrls() = 0;
  virtual TypedRoutinePtr<AssetBundlePtr> LoadAssetBundle(const std::string& bundleName,
                                                          const std::shared_ptr<DownloadMonitor>& monitor) = 0;
  // At once from a fully loaded bundle, else after the load.
  virtual TypedRoutinePtr<engine::Value> LoadAsset(const AssetType& type, const std::string& bundleName,
                                                   const std::string& assetPath,
                                                   const std::shared_ptr<DownloadMonitor>& monitor) = 0;
  virtual TypedRoutinePtr<BundledScene> LoadScene(const std::string& bundleName, const std::string& sceneName,
                                                  bool isAdditive, const std::shared_ptr<DownloadMonitor>& monitor) = 0;
  virtual TypedRoutinePtr<bool> IsBundleCached(const std::string& bundleName) = 0;
  virtual TypedRoutinePtr<std::vector<std::string>> GetAssetBundleNames(const std::string& bundleName) = 0;
  virtual TypedRoutinePtr<bool> IsBundleAvailable(const std::string& bundleName) = 0;
  virtual void PrepareToRetryFailedDownloads() = 0;
  virtual void Dispose() = 0;

  template <class T>
  TypedRoutinePtr<T> LoadAsset(const std::string& bundleName, const std::string& assetPath,
                               const std::shared_ptr<DownloadMonitor>& monitor) {
    return Coroutines::ContinueWith(LoadAsset(AssetType::Of<T>(), bundleName, assetPath, monitor),
                                    [](engine::Value asset) { return Typed<T>(asset); });
  }

 private:
  template <class T>
  static T Typed(const engine::Value& asset) {
    T typed{};
    if (!asset.IsNothing() && !RoutineValue::TryGet(asset, typed)) throw engine::InvalidCastException();
    return typed;
  }
};

using AssetBundleManagerPtr = std::shared_ptr<IAssetBundleManager>;

}  // namespace Zintu::Services::AssetBundleManager
