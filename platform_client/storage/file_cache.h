#pragma once
// A capped cache of files below one folder, with MD5 checks. The limits (file count and
// total bytes) are enforced once, when the cache is made: the most recently accessed or
// created files are kept. Paths given to the cache are names below its folder.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/routines/optional_result.h"

namespace Zintu::Core::Cache {

struct CacheFileInfo {
  std::string Path;
  // The later of last access and creation, in 100 ns ticks of local time.
  std::int64_t Ticks = 0;
};

// Most recent first; equal ticks by path, descending ordinal order.
class ReversedByAccessTimeComparer {
 public:
  static const ReversedByAccessTimeComparer& Instance();
  bool operator()(const CacheFileInfo& a, const CacheFileInfo& b) const {
    if (a.Ticks != b.Ticks) return a.Ticks > b.Ticks;
    return a.Path > b.Path;
  }
};

class FileCache {
 public:
  static constexpr std::int32_t MaxFilesLimit = 1000;

  // More than 1000 files is refused; 0 or less means no limit. Runs Cleanup.
  FileCache(std::string cacheDirectory, std::int32_t maxNumberOfFiles, std::int64_t maxSizeInBytes);

  // The bytes (an interrupted write repaired first); with an MD5 that does not match,
  // the file is deleted and none given. Failures are logged and give none.
  OptionalResult<std::vector<std::uint8_t>> ReadBytes(std::string_view path,
                                                      const std::optional<std::string>& md5 = std::nullopt);
  OptionalResult<std::string> ReadText(std::string_view path, const std::optional<std::string>& md5 = std::nullopt);
  bool Write(std::string_view path, std::span<const std::uint8_t> bytes);
  bool Write(std::string_view path, std::string_view text);
  // Whether the file is there (and, with an MD5, matches it); never deletes.
  bool IsCached(std::string_view path, const std::optional<std::string>& md5 = std::nullopt);
  void Delete(std::string_view path);
  bool Clear();
  void Cleanup();
  std::vector<CacheFileInfo> GetDirectoryListing() const;
  // Backslashes become slashes and leading slashes go; an empty rest is an ArgumentException.
  std::string CreateFilePath(std::string_view path) const;

 private:
  std::string _cacheDirectory;
  std::int32_t _maxNumberOfFiles;
  std::int64_t _maxSizeInBytes;
};

}  // namespace Zintu::Core::Cache
