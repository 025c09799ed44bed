#pragma once
// Bundles in memory. A bundle is opened from container bytes (a download, the on-disk
// cache or a file), joins the process's loaded bundles, and hands out its assets until
// it is unloaded:
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes);          // BundleFormatException on bad data
//   engine::Value text = bundle->LoadAsset("Settings/Core.json");  // a shared_ptr<TextAsset>
//   bundle->Unload(false);                                     // loaded objects stay usable
//
// Assets are engine values of their natural type: text and binary entries a
// std::shared_ptr<TextAsset>, textures a std::shared_ptr<Texture>, sounds an AudioClipPtr
// (clips are immutable and may be playing, so unloading never destroys them). Scene
// entries are not assets; they name scene builders that LoadScene finds among the loaded
// bundles.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_format.h"
#include "engine/core/pending_operation.h"
#include "engine/core/scene_manager.h"
#include "engine/core/value.h"

namespace engine {

class AssetBundleRequest;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
  struct Token {};

 public:
  // Tells whether a loaded asset is of the asked type.
  using AssetFilter = std::function<bool(const Value& asset)>;

  // BundleFormatException for data that is not a valid bundle; InvalidOperationException
  // when a bundle of the same name is loaded already.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes);
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);

  // The loaded bundles, in the order they were loaded.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  // A loaded bundle holding a scene of that name, or none.
  static std::shared_ptr<AssetBundle> FindSceneBundle(std::string_view sceneName);
  // Loads a scene of a loaded bundle by its builder; false (nothing loaded) when no
  // loaded bundle holds it.
  static bool LoadScene(std::string_view sceneName, LoadSceneMode mode);
  // None when no loaded bundle holds the scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode);

  AssetBundle(Token, std::vector<std::uint8_t> bytes, BundleIndex index);

  const std::string& name() const { return index_.bundleName; }
  bool isLoaded() const { return loaded_; }
  // Asset and scene names alike.
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool isStreamedSceneAssetBundle() const;

  // The asset, or nothing: for a missing name, a scene, an unloaded bundle, content that
  // does not decode, or an asset the filter refuses.
  Value LoadAsset(std::string_view name, const AssetFilter& filter = {});
  // Completes at the start of a later frame (at once without a world).
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, AssetFilter filter = {});

  // Leaves the loaded bundles; with the flag, every object loaded from it is destroyed.
  void Unload(bool unloadAllLoadedObjects);

 private:
  const BundleEntry* Find(std::string_view name) const;
  void Track(std::weak_ptr<void> object, std::function<void()> destroy);

  std::vector<std::uint8_t> bytes_;
  BundleIndex index_;
  // Objects handed out that are still alive, with how to destroy each.
  std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> destroyers_;
  bool loaded_ = true;
};

class AssetBundleRequest final : public PendingOperation {
 public:
  const Value& asset() const { return asset_; }

 private:
  friend class AssetBundle;
  Value asset_;
};

}  // namespace engine
