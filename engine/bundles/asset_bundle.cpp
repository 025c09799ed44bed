/*
 * Keeps the process-wide list of open bundles and builds assets from their bytes on request.
 * LoadFromMemory parses the index, refuses a name already in the list and appends the bundle;
 * scene lookups search that list, asset lookups a single bundle. LoadAsset decodes an entry into a
 * new object at each call and, for text and textures, records how to destroy it. Unload uses or
 * drops those records, leaves the list and frees the bytes, after which the bundle hands out no
 * assets.
 */
#include "engine/bundles/asset_bundle.h"

#include <algorithm>

#include "engine/audio/wav_codec.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"

namespace engine {

namespace {
// The process's loaded bundles, as the engine's bundle facility keeps them.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}

// Copies the builder name out of the bundle's bytes, so the result does not depend on the buffer
// afterwards.
std::string SceneBuilderName(std::string_view sceneName, const BundleIndex& index, std::span<const std::uint8_t> bytes) {
  for (const auto& entry : index.entries)
    if (entry.type == BundleEntryType::Scene && entry.name == sceneName) {
      auto builder = index.Bytes(bytes, entry);
      return {reinterpret_cast<const char*>(builder.data()), builder.size()};
    }
  return {};
}
}  // namespace

AssetBundle::AssetBundle(Token, std::vector<std::uint8_t> bytes, BundleIndex index)
    : bytes_(std::move(bytes)), index_(std::move(index)) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
  // Parsed before the bytes are moved and the list is touched: bad data leaves the list as it was,
  // and the index keeps offsets, not pointers, so the move does not upset it.
  BundleIndex index = BundleIndex::Read(bytes);
  auto& loaded = Loaded();
  if (std::any_of(loaded.begin(), loaded.end(), [&](const auto& b) { return b->name() == index.bundleName; }))
    throw InvalidOperationException("The asset bundle '" + index.bundleName +
                                    "' can't be loaded because another asset bundle with the same name is loaded.");
  auto bundle = std::make_shared<AssetBundle>(Token{}, std::move(bytes), std::move(index));
  loaded.push_back(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  return LoadFromMemory(ReadAllBytes(path.string()));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // A copy, since each Unload erases from the real list and would break the iteration.
  auto bundles = Loaded();
  for (auto& bundle : bundles) bundle->Unload(unloadAllObjects);
}

std::shared_ptr<AssetBundle> AssetBundle::FindSceneBundle(std::string_view sceneName) {
  for (const auto& bundle : Loaded())
    for (const auto& entry : bundle->index_.entries)
      if (entry.type == BundleEntryType::Scene && entry.name == sceneName) return bundle;
  return nullptr;
}

bool AssetBundle::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
  auto bundle = FindSceneBundle(sceneName);
  if (!bundle) return false;
  return SceneManager::LoadScene(SceneBuilderName(sceneName, bundle->index_, bundle->bytes_), mode);
}

std::shared_ptr<AsyncOperation> AssetBundle::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
  auto bundle = FindSceneBundle(sceneName);
  if (!bundle) return nullptr;
  return SceneManager::LoadSceneAsync(SceneBuilderName(sceneName, bundle->index_, bundle->bytes_), mode);
}

void AssetBundle::Track(std::weak_ptr<void> object, std::function<void()> destroy) {
  // Drops records of objects already gone, so repeated loads do not pile them up.
  std::erase_if(destroyers_, [](const auto& d) { return d.first.expired(); });
  destroyers_.emplace_back(std::move(object), std::move(destroy));
}

const BundleEntry* AssetBundle::Find(std::string_view name) const {
  for (const auto& entry : index_.entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The index outlives Unload, so the flag has to be asked as well.
bool AssetBundle::Contains(std::string_view name) const { return loaded_ && Find(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : index_.entries)
    if (entry.type != BundleEntryType::Scene) names.push_back(entry.name);
  return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> names;
  for (const auto& entry : index_.entries)
    if (entry.type == BundleEntryType::Scene) names.push_back(entry.name);
  return names;
}

bool AssetBundle::isStreamedSceneAssetBundle() const {
  // all_of is true for no entries, so an empty bundle is ruled out first.
  return !index_.entries.empty() && std::all_of(index_.entries.begin(), index_.entries.end(), [](const auto& e) {
    return e.type == BundleEntryType::Scene;
  });
}

Value AssetBundle::LoadAsset(std::string_view name, const AssetFilter& filter) {
  // After Unload the index still has the entry but its bytes are gone, so slicing them would run
  // out of range.
  if (!loaded_) return {};
  const BundleEntry* entry = Find(name);
  if (entry == nullptr) return {};
  auto bytes = index_.Bytes(bytes_, *entry);
  Value asset;
  switch (entry->type) {
    case BundleEntryType::Text:
    case BundleEntryType::Binary: {
      auto text = std::make_shared<TextAsset>(entry->name, bytes);
      // Filtered before Track, so a refused object leaves no record.
      if (filter && !filter(Value::Plain(text))) return {};
      // The record holds the object weakly; a shared pointer here would keep each loaded text
      // alive until the bundle unloads.
      Track(text, [weak = std::weak_ptr<TextAsset>(text)] {
        if (auto t = weak.lock()) t->Destroy();
      });
      // Moved only after Track, which needs the pointer still set.
      asset = Value::Plain(std::move(text));
      break;
    }
    case BundleEntryType::Texture: {
      std::shared_ptr<Texture> texture;
      try {
        texture = std::make_shared<Texture>(PngCodec::Decode(bytes));
      } catch (const Exception&) {
        return {};  // content that does not decode is no asset
      }
      if (filter && !filter(Value::Plain(texture))) return {};
      Track(texture, [weak = std::weak_ptr<Texture>(texture)] {
        // Emptied in place, so everyone who shares the texture sees it go.
        if (auto t = weak.lock()) *t = Texture();
      });
      asset = Value::Plain(std::move(texture));
      break;
    }
    case BundleEntryType::Audio: {
      AudioClipPtr clip;
      try {
        clip = WavCodec::Decode(entry->name, bytes);
      } catch (const Exception&) {
        return {};
      }
      if (filter && !filter(Value::Plain(clip))) return {};
      asset = Value::Plain(std::move(clip));
      break;
    }
    case BundleEntryType::Scene:
      return {};
  }
  return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetFilter filter) {
  auto request = std::make_shared<AssetBundleRequest>();
  // Owns what it needs until the next frame: the bundle, and a copy of the name, whose view may be
  // gone by then. If the bundle is unloaded in between, LoadAsset gives nothing and the request
  // still completes.
  auto work = [request, self = shared_from_this(), n = std::string(name), filter = std::move(filter)] {
    request->asset_ = self->LoadAsset(n, filter);
    request->Complete();
  };
  if (Runtime* runtime = Runtime::Current())
    runtime->PostToNextFrame(std::move(work));
  else
    work();
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!loaded_) return;
  // Cleared first and checked above, so a second Unload does nothing: Unload(false) followed by
  // Unload(true) destroys no objects.
  loaded_ = false;
  if (unloadAllLoadedObjects)
    for (auto& [object, destroy] : destroyers_) destroy();
  destroyers_.clear();
  // The list may own the last reference. Without this one the erase could free the bundle before
  // its bytes are cleared below.
  auto self = shared_from_this();
  auto& loaded = Loaded();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), self), loaded.end());
  bytes_.clear();
  bytes_.shrink_to_fit();
}

}  // namespace engine
