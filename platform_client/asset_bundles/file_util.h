#pragma once
// File helpers of the text cache; each answers a success flag and logs its failure at
// Error on the service log. Deleting and clearing are the service layer's FileUtils.
#include <cstdint>
#include <span>
#include <string>

namespace Zintu::Services::AssetBundleManager {

class FileUtil {
 public:
  // True for a missing folder; else deletes every file directly in it, then every
  // sub-folder with its content, and is true only when every deletion succeeded. The
  // folder itself stays.
  static bool ClearDirectory(const std::string& folder);
  // Makes the parent folders, then replaces the file crash-safely.
  static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool DeleteDirectory(const std::string& folder);
  // A missing file is no failure.
  static bool DeleteFile(const std::string& path);
};

}  // namespace Zintu::Services::AssetBundleManager
