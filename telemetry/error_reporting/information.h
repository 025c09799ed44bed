#pragma once
// The facts every report carries: who the game and device are at the backend, what the
// app is, and what the device is. Plain values, copied into each report.
#include <cstdint>
#include <optional>
#include <string>

namespace Zintu::Services::ErrorAnalytics::Information {

struct Vyx {
  enum class Platform : int { Unknown = 0, Android = 1, IOS = 2 };

  std::string DeviceId;
  std::string GameId;
  Platform System = Platform::Unknown;
  std::optional<std::string> UserId;  // none (null) until the backend sign-in reports it
};

struct App {
  std::string Version;
  std::string TechnicalVersion;
  std::string BundleIdentifier;
};

struct Device {
  std::uint32_t ApiLevel = 0;
  std::string Id;
  bool IsRetina = false;
  bool Jailbroken = false;
  std::string Locale;
  std::string Model;
  std::string Manufacturer;
  std::string DeviceCode;
  std::string OsName;
  std::string OsVersion;
  std::uint32_t PhysicalRamSize = 0;
  std::uint32_t ScreenDensity = 0;
  std::string ScreenResolution;
  std::uint32_t TotalMemory = 0;
};

// The device facts from the engine's platform layer and the device identifier, collected
// once at initialisation.
Device CollectDevice();
// The app facts from the bundle.
App AppFromBundle();

}  // namespace Zintu::Services::ErrorAnalytics::Information
