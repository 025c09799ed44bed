/*
 * Keeps loaded bundles in one lazily made instance, held in a static slot that Instance exposes.
 * The table is a vector searched linearly by name, and AddBundle's check keeps the names unique.
 * Unload drops a single entry, while Clear empties the slot and then makes the engine unload what
 * remains.
 */
#include "platform_client/asset_bundles/asset_bundle_cache.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager {

std::unique_ptr<AssetBundleCache>& AssetBundleCache::Instance() {
  static std::unique_ptr<AssetBundleCache> instance;
  return instance;
}

AssetBundleCache& AssetBundleCache::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<AssetBundleCache>();
  return *instance;
}

// Reads the slot directly, so asking does not create an instance.
bool AssetBundleCache::HasBundles() { return Instance() && !Instance()->_bundles.empty(); }

void AssetBundleCache::Clear() {
  // Moving the pointer out empties the slot before Dispose runs; the old instance is destroyed
  // when this statement ends.
  if (auto instance = std::move(Instance())) instance->Dispose();
  try {
    engine::AssetBundle::UnloadAllAssetBundles(false);
  } catch (...) {
  }
}

AssetBundleCache::~AssetBundleCache() = default;

void AssetBundleCache::AddBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle) {
  if (IsLoaded(name))
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + name, "key");
  _bundles.emplace_back(name, std::move(bundle));
}

bool AssetBundleCache::IsLoaded(const std::string& name) const {
  return std::any_of(_bundles.begin(), _bundles.end(), [&](const auto& entry) { return entry.first == name; });
}

std::shared_ptr<engine::AssetBundle> AssetBundleCache::GetBundle(const std::string& name) const {
  for (const auto& [key, bundle] : _bundles)
    if (key == name) return bundle;
  return nullptr;
}

void AssetBundleCache::Unload(const std::string& name, bool unloadAllLoadedObjects) {
  auto it = std::find_if(_bundles.begin(), _bundles.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == _bundles.end()) return;
  // Taken out first because erase destroys the entry. The name is already forgotten when Unload
  // runs, even if that throws.
  auto bundle = std::move(it->second);
  _bundles.erase(it);
  if (bundle) bundle->Unload(unloadAllLoadedObjects);
}

void AssetBundleCache::Dispose() {
  for (auto& [name, bundle] : _bundles) {
    // A bundle may have been unloaded through another shared pointer, so its own state is checked.
    if (!bundle || !bundle->isLoaded()) continue;
    try {
      bundle->Unload(false);
    } catch (const std::exception& e) {
      Utilities::Log::WarningFormatted("Could not unload bundle: {0}, {1}", name, std::string(e.what()));
    }
  }
  _bundles.clear();
}

}  // namespace Zintu::Services::AssetBundleManager
