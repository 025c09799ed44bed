#pragma once
// The text cache's files below one folder, with MD5 checks; keys are paths relative to
// the folder. A clean-up keeps the cacheSize most recently accessed files.
//
// A key that could leave the folder is refused: after the backslash and leading-slash
// steps of CreateFilePath, a ".." segment, a NUL byte, an empty rest or a file that
// resolves outside the folder (through a link) makes a read a miss and a write a no-op
// (false), logged once per key.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "foundation/routines/optional_result.h"

namespace Zintu::Services::AssetBundleManager {

class FileCache {
 public:
  // Orders file paths by their last access time, earliest first.
  class ByAccessTimeComparer {
   public:
    static const ByAccessTimeComparer& Instance();
    bool operator()(const std::string& a, const std::string& b) const;
  };

  // Runs Cleanup at once.
  FileCache(std::string cacheDirectory, int cacheSize);

  OptionalResult<std::string> ReadText(std::string_view path, const std::optional<std::string>& md5 = std::nullopt);
  bool Write(std::string_view path, std::span<const std::uint8_t> bytes);
  bool Write(std::string_view path, std::string_view text);
  bool IsCached(std::string_view path, const std::optional<std::string>& md5 = std::nullopt);
  // Backslashes become "/", leading "/" go, and the rest is joined to the folder.
  std::string CreateFilePath(std::string_view path) const;
  void Cleanup();
  bool Clear();

  const std::string& CacheDirectory() const { return _cacheDirectory; }
  int CacheSize() const { return _cacheSize; }

 private:
  // The full path of a key that stays inside the folder, or none (logged once).
  std::optional<std::string> SafeFilePath(std::string_view path);

  std::string _cacheDirectory;
  int _cacheSize = 0;
  std::set<std::string, std::less<>> _refusedKeys;
};

}  // namespace Zintu::Services::AssetBundleManager
