#pragma once
// The process-wide table of the bundles in memory, by bundle name: made on the first
// GetInstance, dropped by Clear (which also unloads every bundle the engine holds).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/asset_bundle.h"

namespace Zintu::Services::AssetBundleManager {

class AssetBundleCache {
 public:
  static AssetBundleCache& GetInstance();
  // An instance exists and holds at least one bundle.
  static bool HasBundles();
  // Disposes and drops the instance, then unloads every engine bundle keeping loaded
  // objects; failures are ignored.
  static void Clear();

  // ArgumentException when the name is present already.
  void AddBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle);
  bool IsLoaded(const std::string& name) const;
  std::shared_ptr<engine::AssetBundle> GetBundle(const std::string& name) const;
  // Unloads and forgets the bundle; nothing for an unknown name.
  void Unload(const std::string& name, bool unloadAllLoadedObjects);
  // Unloads every bundle still alive, keeping loaded objects, and empties the table.
  void Dispose();

  ~AssetBundleCache();

 private:
  static std::unique_ptr<AssetBundleCache>& Instance();
  std::vector<std::pair<std::string, std::shared_ptr<engine::AssetBundle>>> _bundles;
};

}  // namespace Zintu::Services::AssetBundleManager
