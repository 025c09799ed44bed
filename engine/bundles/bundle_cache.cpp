/*
 * Stores bundles as files under the cache folder, in a subfolder named by the MD5 of the address's
 * file name, with the content hash as file name. The constructor creates the folder and sweeps
 * leftovers; if the folder cannot be made, usable_ stays false and lookups, writes and removals do
 * nothing. Load parses what it reads and deletes entries that fail. Shared and UseShared manage
 * one instance for the process.
 */
#include "engine/bundles/bundle_cache.h"

#include <filesystem>

#include "engine/bundles/bundle_format.h"
#include "engine/crypto/digest.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
struct SharedCache {
  std::unique_ptr<BundleCache> cache;
  bool chosen = false;  // set by UseShared: kept whatever the data root
};
SharedCache& SharedState() {
  static SharedCache state;
  return state;
}
std::string DefaultFolder() { return CombinePath(DataFolders::CachePath(), "bundles"); }
}  // namespace

// Replacing the instance destroys the old one, so a returned reference should not be kept across
// calls to Shared or UseShared.
BundleCache& BundleCache::Shared() {
  auto& state = SharedState();
  if (!state.cache || (!state.chosen && state.cache->folder() != DefaultFolder()))
    state.cache = std::make_unique<BundleCache>(DefaultFolder());
  return *state.cache;
}

void BundleCache::UseShared(std::unique_ptr<BundleCache> cache) {
  auto& state = SharedState();
  // Read before the move, which leaves cache null.
  state.chosen = cache != nullptr;
  state.cache = std::move(cache);
}

BundleCache::BundleCache(std::string folder) : folder_(std::move(folder)) {
  try {
    CreateDirectory(folder_);
    usable_ = true;
    RemoveStrayTemporaries();
  } catch (const Exception& e) {
    Log::Warning("The bundle cache folder " + folder_ + " cannot be used, nothing is cached: " + e.Message());
  }
}

void BundleCache::RemoveStrayTemporaries() {
  std::error_code ec;
  // Each increment overwrites ec, so a failed removal does not end the walk; only a failed step
  // does.
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().filename().string().find(".tmp-") != std::string::npos)
      std::filesystem::remove(it->path(), ec);
  }
}

// The query is cut first because it may hold slashes: a/core.bin?x=1/2 gives core.bin, not 2. An
// address ending in a slash gives an empty key.
std::string BundleCache::KeyOf(std::string_view url) {
  auto end = url.find_first_of("?#");
  if (end != std::string_view::npos) url = url.substr(0, end);
  auto slash = url.find_last_of('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string BundleCache::EntryPath(std::string_view url, const Hash128& hash) const {
  // The key is hashed so that no part of an address ever becomes a path.
  return CombinePath(CombinePath(folder_, crypto::Md5Hex(KeyOf(url))), hash.ToString());
}

bool BundleCache::IsVersionCached(std::string_view url, const Hash128& hash) const {
  // Looks only for the file; its content is checked in Load, which may still answer none.
  return usable_ && hash.isValid() && FileExists(EntryPath(url, hash));
}

std::optional<std::vector<std::uint8_t>> BundleCache::Load(std::string_view url, const Hash128& hash) {
  if (!IsVersionCached(url, hash)) return std::nullopt;
  std::string path = EntryPath(url, hash);
  try {
    auto bytes = ReadAllBytes(path);
    // The index is thrown away; the call is made for its exception on malformed bytes.
    BundleIndex::Read(bytes);
    return bytes;
  } catch (const Exception& e) {
    Log::Warning("Removing an unreadable bundle cache entry " + path + ": " + e.Message());
    Remove(url, hash);
    return std::nullopt;
  }
}

bool BundleCache::Store(std::string_view url, const Hash128& hash, std::span<const std::uint8_t> bytes) {
  if (!usable_ || !hash.isValid()) return false;
  std::string path = EntryPath(url, hash);
  try {
    CreateDirectory(std::filesystem::path(path).parent_path().string());
    ReplaceFileAtomically(path, bytes);
    return true;
  } catch (const Exception& e) {
    Log::Warning("Could not write the bundle cache entry " + path + ": " + e.Message());
    return false;
  }
}

void BundleCache::Remove(std::string_view url, const Hash128& hash) {
  if (!usable_) return;
  try {
    DeleteFile(EntryPath(url, hash));
  } catch (const Exception&) {
  }
}

bool BundleCache::ClearCache() {
  if (!usable_) return false;
  std::error_code ec;
  bool ok = true;
  for (const auto& child : std::filesystem::directory_iterator(folder_, ec)) {
    std::filesystem::remove_all(child.path(), ec);
    // The next child overwrites ec, so a failure is remembered in ok.
    if (ec) ok = false;
  }
  // ec also catches a folder that could not be opened, where the loop never runs and ok stays
  // true.
  return ok && !ec;
}

}  // namespace engine
