#pragma once
// The loader over named asset bundles: an asset's bundle and full path come from the
// bundle mappings of the board settings, and the service layer's bundle manager loads it.
// This game uses the resources loader; this one is built only with a given manager.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/bundles/iasset_bundle_manager.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/assets/configuration.h"

class AssetBundleManagerLoader : public AssetLoader {
 public:
  AssetBundleManagerLoader(std::shared_ptr<IAssetBundleManager> manager, std::shared_ptr<Configuration> configuration);

  // The mapping's base path when given, else the settings' base path, then id and extension.
  std::string FullPath(const IProxy& proxy, const Configuration::AssetBundleMapping& mapping) const;

  engine::Coroutine DoLoadAsync(std::shared_ptr<IProxy> proxy, std::shared_ptr<std::any> result) override;
  std::any DoLoad(const IProxy& proxy) override;
  void DoUnloadAsset(const IProxy& proxy, bool unloadAssetBundleIfLastAsset) override;
  void DoUnloadAll(bool unloadAssets) override;
  // Starts the preload of every mapping's bundle at once; yields their results in order.
  engine::Coroutine PreloadAssetBundles(std::shared_ptr<DownloadMonitor> monitor,
                                        std::shared_ptr<std::vector<bool>> results);

 private:
  std::any Requested(const IProxy& proxy, const engine::Value& loaded) const;

  std::shared_ptr<IAssetBundleManager> manager_;
  std::shared_ptr<Configuration> configuration_;
};

GAME_TYPE_NAME(AssetBundleManagerLoader, "AssetBundleManagerLoader")
