/*
 * Picks out the installed packages that carry one of the configured bundle prefixes, reading the
 * package list afresh from the platform facts on each call, while the prefix list is built once
 * from GAME_BUNDLE_PREFIXES.
 */
#include "foundation/device/device_info.h"

#include <cctype>

#include "engine/platform/device_facts.h"

#ifndef GAME_BUNDLE_PREFIXES
// Pasted into a vector's braces, so a build that sets its own value must give comma-separated
// string literals.
#define GAME_BUNDLE_PREFIXES "com.zintu", "com.zintu.partner"
#endif

namespace DeviceInfo {

namespace {
const std::vector<std::string>& Prefixes() {
  static const std::vector<std::string> prefixes{GAME_BUNDLE_PREFIXES};
  return prefixes;
}
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}
}  // namespace

const std::vector<std::string>& Platform::BundlePrefixes() { return Prefixes(); }

std::vector<std::string> Platform::InstalledZintuBundleIds() {
  std::vector<std::string> found;
  for (const auto& package : engine::CurrentDeviceFacts().installedPackages) {
    for (const auto& prefix : Prefixes()) {
      if (StartsWithIgnoringCase(package, prefix)) {
        found.push_back(package);
        // "com.zintu.partner.cards" fits both default prefixes; without the break it would be
        // listed twice.
        break;
      }
    }
  }
  return found;
}

}  // namespace DeviceInfo
