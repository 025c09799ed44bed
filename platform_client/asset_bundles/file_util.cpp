#include "platform_client/asset_bundles/file_util.h"

#include <filesystem>

#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/file_utils.h"

namespace Zintu::Services::AssetBundleManager {

bool FileUtil::DeleteFile(const std::string& path) { return FileUtils::DeleteFile(path); }

bool FileUtil::DeleteDirectory(const std::string& folder) { return FileUtils::DeleteDirectory(folder); }

bool FileUtil::ClearDirectory(const std::string& folder) { return FileUtils::ClearDirectory(folder); }

bool FileUtil::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Unlike the service files, a cache file is one plain file: replaced in one rename,
  // with no companion files to repair.
  try {
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) engine::CreateDirectory(parent.string());
    engine::ReplaceFileAtomically(path, bytes);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error writing file: {0}. {1}", path, engine::ExceptionMessage(e));
    return false;
  }
}

}  // namespace Zintu::Services::AssetBundleManager
