/*
 * Fills the plain Device and App structs from the platform layer, the device identifier and the
 * bundle, with OS name and version cut out of one system text.
 */
#include "telemetry/error_reporting/information.h"

#include <algorithm>
#include <regex>

#include "engine/platform/device_facts.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "foundation/device/device_info.h"

namespace Zintu::Services::ErrorAnalytics::Information {

namespace {
// Returns the first group of the first match, or an empty string when nothing matches.
std::string FirstMatch(const std::string& text, const char* pattern) {
  // The platform's system text is short; a long one is not worth matching.
  if (text.size() > 256) return {};
  std::smatch match;
  if (std::regex_search(text, match, std::regex(pattern))) return match[1].str();
  return {};
}
}  // namespace

Device CollectDevice() {
  const engine::DeviceFacts facts = engine::CurrentDeviceFacts();
  Device d;
  d.ScreenResolution = std::to_string(facts.screenWidth) + "x" + std::to_string(facts.screenHeight);
  d.Id = DeviceId::uniqueIdentifier();
  d.Model = DeviceId::AndroidModel();
  d.Manufacturer = DeviceId::AndroidManufacturer();
  d.DeviceCode = DeviceId::AndroidDeviceCode();
  // Negative values become 0 first; cast directly, -1 would turn into 4294967295.
  d.ApiLevel = static_cast<std::uint32_t>(std::max(0, DeviceId::AndroidApiLevel()));
  d.PhysicalRamSize = static_cast<std::uint32_t>(std::max(0, facts.systemMemoryMegabytes));
  d.TotalMemory = d.PhysicalRamSize;
  // "(?<version>\d+(\.\d)+)" and "^(?<name>\w+)", their groups by position.
  d.OsVersion = FirstMatch(facts.operatingSystem, R"((\d+(\.\d)+))");
  d.OsName = FirstMatch(facts.operatingSystem, R"(^(\w+))");
  d.Jailbroken = DeviceInfo::Platform::isJailbroken();
  d.Locale = facts.systemLanguage;
  // The fraction is cut off, so 420.5 becomes 420; zero or less gives 0.
  d.ScreenDensity = facts.dpi > 0 ? static_cast<std::uint32_t>(facts.dpi) : 0u;
  d.IsRetina = facts.dpi > 218.0f;
  return d;
}

App AppFromBundle() {
  // Has to come before the three getters below are read.
  Bundle::Init();
  return App{Bundle::version(), Bundle::build(), Bundle::identifier()};
}

}  // namespace Zintu::Services::ErrorAnalytics::Information
