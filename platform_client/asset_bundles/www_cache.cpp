/*
 * Keeps downloaded text in one process-wide FileCache. Read and Write both turn the address into a
 * path through GetCachePath, so a text written under one address is found again under the same
 * path. They and ClearCache create the cache when there is none, whereas Cleanup leaves it unmade.
 */
#include "platform_client/asset_bundles/www_cache.h"

#include "engine/net/url_escape.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager {

std::unique_ptr<FileCache>& WWWCache::Instance() {
  static std::unique_ptr<FileCache> cache;
  return cache;
}

void WWWCache::Init(int size) {
  // A second call replaces the FileCache, so a reference taken earlier from GetFileCache must not
  // be kept across it.
  Instance() = std::make_unique<FileCache>(engine::CombinePath(engine::DataFolders::PersistentDataPath(), kFolderName),
                                           size);
}

FileCache& WWWCache::GetFileCache() {
  if (!Instance()) Init(kDefaultSize);
  return *Instance();
}

OptionalResult<std::string> WWWCache::Read(std::string_view address, const std::optional<std::string>& md5) {
  return GetFileCache().ReadText(GetCachePath(address), md5);
}

bool WWWCache::Write(std::string_view address, std::string_view text) {
  return GetFileCache().Write(GetCachePath(address), text);
}

void WWWCache::Cleanup() {
  if (Instance())
    Instance()->Cleanup();
  else
    Utilities::Log::Error("Cannot cleanup uninitialised cache");
}

bool WWWCache::ClearCache() { return GetFileCache().Clear(); }

std::string WWWCache::GetCachePath(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  if (auto scheme = address.find("://"); scheme != std::string_view::npos) {
    auto rest = address.substr(scheme + 3);
    auto slash = rest.find('/');
    // An address with a host but no slash after it gives an empty path.
    address = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  } else if (address.substr(0, 5) == "file:") {
    address.remove_prefix(5);
  }
  return engine::UrlUnescape(address);
}

void WWWCache::ResetForTests() { Instance().reset(); }

}  // namespace Zintu::Services::AssetBundleManager
