#include "platform_client/asset_bundles/file_util.h"

#include <filesystem>

#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager {

namespace fs = std::filesystem;

bool FileUtil::DeleteFile(const std::string& path) {
  try {
    engine::DeleteFile(path);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error deleting file: {0}", std::string(e.what()));
    return false;
  }
}

bool FileUtil::DeleteDirectory(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) {
    Utilities::Log::ErrorFormatted("Error deleting directory: {0}", ec.message() + ": " + folder);
    return false;
  }
  return true;
}

bool FileUtil::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  try {
    auto parent = fs::path(path).parent_path();
    if (!parent.empty()) engine::CreateDirectory(parent.string());
    engine::ReplaceFileAtomically(path, bytes);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error writing file: {0}. {1}", path, std::string(e.what()));
    return false;
  }
}

bool FileUtil::ClearDirectory(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;
  std::vector<fs::path> files, folders;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code kind;
    (entry.is_directory(kind) && !entry.is_symlink(kind) ? folders : files).push_back(entry.path());
  }
  if (ec) {
    Utilities::Log::ErrorFormatted("Error deleting directory: {0}", ec.message() + ": " + folder);
    return false;
  }
  bool ok = true;
  for (const auto& file : files) ok = DeleteFile(file.string()) && ok;
  for (const auto& sub : folders) ok = DeleteDirectory(sub.string()) && ok;
  return ok;
}

}  // namespace Zintu::Services::AssetBundleManager
