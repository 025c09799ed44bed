#pragma once
// The on-disk bundle cache: downloaded bundles kept by address and 128-bit content hash,
// so that a version once downloaded opens without the network. The key of an address is
// its file name (the last path segment, without query), since the same bundle is served
// under several hosts; the version is the hash.
//
// Every entry is written with ReplaceFileAtomically: a process killed while writing
// leaves no entry that reads as cached, only a stray temporary file, which the next
// cache opened on that folder removes. An entry that does not open as a bundle is
// removed when read. The cache is ready once its folder is open, and also when the
// folder cannot be made; it then caches nothing, so a wait for readiness always ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/hash128.h"

namespace engine {

class BundleCache {
 public:
  // The process's cache, in "<cache folder>/bundles" of the data folders (reopened when
  // the data root changed), unless replaced by UseShared.
  static BundleCache& Shared();
  // Makes the given cache the shared one; none goes back to the default folder.
  static void UseShared(std::unique_ptr<BundleCache> cache);

  explicit BundleCache(std::string folder);

  const std::string& folder() const { return folder_; }
  bool ready() const { return true; }
  // False when the folder could not be made: nothing is cached then.
  bool usable() const { return usable_; }

  bool IsVersionCached(std::string_view url, const Hash128& hash) const;
  // The cached bytes of that version when they open as a bundle; an entry that does not
  // is removed and answers none.
  std::optional<std::vector<std::uint8_t>> Load(std::string_view url, const Hash128& hash);
  // Writes the entry crash-safely; false (logged) when it could not be written or the
  // hash is invalid.
  bool Store(std::string_view url, const Hash128& hash, std::span<const std::uint8_t> bytes);
  void Remove(std::string_view url, const Hash128& hash);
  // Removes every entry; false when something could not be removed.
  bool ClearCache();

  // The file name of an address: the key part of its cache entries.
  static std::string KeyOf(std::string_view url);
  std::string EntryPath(std::string_view url, const Hash128& hash) const;

 private:
  void RemoveStrayTemporaries();

  std::string folder_;
  bool usable_ = false;
};

}  // namespace engine
