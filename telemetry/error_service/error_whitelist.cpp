/*
 * Judges a failure against three lists, stopping at the first match. The one-argument form loads
 * the lists from the resource and hands them to the other, which touches no files.
 */
#include "telemetry/error_service/error_whitelist.h"

#include "engine/core/resources.h"
#include "foundation/json/json.h"

bool ErrorWhitelistHelper::IsErrorWhitelisted(const VXParsedException& exception) {
  auto text = engine::Resources::LoadText(ErrorWhitelistConfig::ResourcePath);
  if (!text) return false;
  ErrorWhitelistConfig config;
  try {
    config = JSON::Deserialize<ErrorWhitelistConfig>(*text);
  } catch (...) {
    return false;  // a whitelist that does not read whitelists nothing
  }
  return IsErrorWhitelisted(exception, config);
}

bool ErrorWhitelistHelper::IsErrorWhitelisted(const VXParsedException& exception, const ErrorWhitelistConfig& config) {
  for (const auto& name : config.allowedErrorClasses)
    if (exception.errorClass == name) return true;
  for (const auto& message : config.allowedErrorMessages)
    if (exception.errorMessage == message) return true;
  // An empty entry would match any failure, even one without a stack, since find locates it at
  // position 0.
  for (const auto& part : config.allowedSubstringsInStacktrace)
    if (exception.stackTrace.find(part) != std::string::npos) return true;
  return false;
}
