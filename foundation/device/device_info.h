#pragma once
#include <string>
#include <vector>

namespace DeviceInfo {

class Platform {
 public:
  static bool isJailbroken() { return false; }
  // Installed packages whose name begins, ignoring case, with one of the bundle
  // prefixes, in the order the platform lists them.
  static std::vector<std::string> InstalledZintuBundleIds();

  // The maker's and the affiliated studio's package-name prefixes: a build setting
  // (GAME_BUNDLE_PREFIXES), not something the game changes.
  static const std::vector<std::string>& BundlePrefixes();
};

}  // namespace DeviceInfo
