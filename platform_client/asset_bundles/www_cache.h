#pragma once
// The downloaded-text cache: files in "wwwcache" under the persistent-data folder, keyed
// by the path part of their address. Made on first use with room for 50 files.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/routines/optional_result.h"
#include "platform_client/asset_bundles/file_cache.h"

namespace Zintu::Services::AssetBundleManager {

class WWWCache {
 public:
  static constexpr int kDefaultSize = 50;
  static constexpr const char* kFolderName = "wwwcache";

  // The cache, made by Init(50) when there is none yet.
  static FileCache& GetFileCache();
  static void Init(int size);
  static OptionalResult<std::string> Read(std::string_view address, const std::optional<std::string>& md5);
  static bool Write(std::string_view address, std::string_view text);
  // Logs "Cannot cleanup uninitialised cache" when the cache was never made.
  static void Cleanup();
  static bool ClearCache();
  // The address's path, percent-decoded, without query or fragment.
  static std::string GetCachePath(std::string_view address);

  // Drops the cache so that the next use makes it again (tests with their own data root).
  static void ResetForTests();

 private:
  static std::unique_ptr<FileCache>& Instance();
};

}  // namespace Zintu::Services::AssetBundleManager
