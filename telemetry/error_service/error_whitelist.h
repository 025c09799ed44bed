#pragma once
// Which captured failures are harmless: the shipped settings resource
// "Settings/ErrorWhitelist" ({"allowedErrorClasses": [...], "allowedErrorMessages": [...],
// "allowedSubstringsInStacktrace": [...]}), read anew for every failure judged.
#include <string>
#include <vector>

#include "foundation/json/json_fields.h"
#include "shell/error_overlay/error_overlay.h"

struct ErrorWhitelistConfig {
  static constexpr const char* ResourcePath = "Settings/ErrorWhitelist";

  std::vector<std::string> allowedErrorClasses;
  std::vector<std::string> allowedErrorMessages;
  std::vector<std::string> allowedSubstringsInStacktrace;

  static void Describe(JsonFields<ErrorWhitelistConfig>& f) {
    f.Field("allowedErrorClasses", &ErrorWhitelistConfig::allowedErrorClasses)
        .Field("allowedErrorMessages", &ErrorWhitelistConfig::allowedErrorMessages)
        .Field("allowedSubstringsInStacktrace", &ErrorWhitelistConfig::allowedSubstringsInStacktrace);
  }
};

class ErrorWhitelistHelper {
 public:
  // Exact, case-sensitive: the class among the classes, else the message among the
  // messages, else any listed text inside the stack text. A missing or unreadable
  // resource whitelists nothing.
  static bool IsErrorWhitelisted(const VXParsedException& exception);
  static bool IsErrorWhitelisted(const VXParsedException& exception, const ErrorWhitelistConfig& config);
};
