/*
 * Keeps fixed version texts and hands each out as a new std::string.
 */
#pragma once
// The bridge's own version texts.
#include <string>

namespace Drumvale {

class VersionInfo {
 public:
  static constexpr const char* VERSION_NAME = "1.5.9";
  static constexpr const char* VERSION_CODE = "1005009";
  // Filled in by the preprocessor when an including source is compiled.
  static constexpr const char* BUILD_TIMESTAMP = __DATE__ " " __TIME__;

  static std::string GetVersionName() { return VERSION_NAME; }
  static std::string GetVersionCode() { return VERSION_CODE; }
  static std::string GetBuildTimestamp() { return BUILD_TIMESTAMP; }
};

}  // namespace Drumvale
