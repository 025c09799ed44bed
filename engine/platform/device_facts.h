#pragma once
// Facts about the device and the app, in place of the phone's build fields, package
// information and settings. The process-wide facts are read from this Linux machine
// on first use (SystemDeviceFacts) and can be replaced, e.g. by tests through
// ScopedDeviceFacts or by the window back-end once it knows the screen.
// The identity inputs (machineId) are raw device identifiers: never log them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"

namespace engine {

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

struct ProxySettings {
  std::string host;  // empty: no proxy
  std::int32_t port = 0;  // 0: none given
  std::string exclusionList;  // comma-separated hosts, as no_proxy gives them
};

struct DeviceFacts {
  // Screen.
  std::int32_t screenWidth = 1280;
  std::int32_t screenHeight = 720;
  float dpi = 96.0f;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  // The system language: its English name ("German", "Chinese (Simplified)", "Unknown")
  // and its ISO 639-1 code ("de", "zh"; empty when unknown).
  std::string systemLanguage = "English";
  std::string systemLanguageCode = "en";
  // The app.
  std::string appVersionName = "1.0.0";
  std::int32_t appVersionCode = 1;
  std::string packageName = "org.gemrush.game";
  // The device.
  std::string manufacturer = "Linux";
  std::string brand = "Linux";
  std::string model = "Generic PC";
  std::string deviceCode = "linux";
  std::int32_t apiLevel = 0;  // kernel major * 100 + minor
  std::string operatingSystem = "Linux";
  std::string processorType;
  std::int32_t systemMemoryMegabytes = 0;
  // The graphics device as the renderer reports it (the software rasterizer by default).
  std::string graphicsDeviceName = "Software rasterizer";
  std::string graphicsDeviceVendor = "Gem Rush";
  std::string graphicsDeviceVersion = "1.0";
  std::int32_t graphicsShaderLevel = 30;
  // When the app was first installed, in milliseconds since 1970 (UTC); 0 when unknown.
  std::int64_t firstInstallTimeMilliseconds = 0;
  // Stable input for the device identifier (the machine id); empty when none.
  std::string machineId;
  ProxySettings proxy;
  std::vector<std::string> installedPackages;
  // Milliseconds since the machine booted; replaceable for tests.
  std::function<std::int64_t()> millisecondsSinceBoot;

  bool IsLandscape() const { return screenWidth > screenHeight; }
};

// Facts read from this machine now: kernel, DMI vendor and product, /etc/machine-id,
// locale variables (LC_ALL, LC_MESSAGES, LANG), http_proxy / no_proxy, /proc.
DeviceFacts SystemDeviceFacts();
// English language name and code for a locale text such as "de_DE.UTF-8".
void LanguageFromLocale(const std::string& locale, std::string& name, std::string& code);
// "http://user@host:8080/" -> host "host", port 8080; no port gives 0.
ProxySettings ProxyFromUrl(const std::string& url);
std::int64_t SystemMillisecondsSinceBoot();

// The process-wide facts (a copy, so it stays valid whatever replaces them).
DeviceFacts CurrentDeviceFacts();
void SetDeviceFacts(DeviceFacts facts);
// Back to the machine's own facts (read again on next use).
void ResetDeviceFacts();
std::int64_t MillisecondsSinceBoot();

class ScopedDeviceFacts {
 public:
  explicit ScopedDeviceFacts(DeviceFacts facts);
  ~ScopedDeviceFacts();
  ScopedDeviceFacts(const ScopedDeviceFacts&) = delete;
  ScopedDeviceFacts& operator=(const ScopedDeviceFacts&) = delete;

 private:
  DeviceFacts previous_;
  bool hadPrevious_;
};

}  // namespace engine

GAME_ENUM(engine::ScreenOrientation, GAME_ENUM_VALUE(Unknown), GAME_ENUM_VALUE(Portrait),
          GAME_ENUM_VALUE(PortraitUpsideDown), GAME_ENUM_VALUE(LandscapeLeft), GAME_ENUM_VALUE(LandscapeRight),
          GAME_ENUM_VALUE(AutoRotation))
