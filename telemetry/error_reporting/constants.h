/*
 * Holds the reserved metadata keys and the size limits for error reports.
 */
#pragma once
#include <cstddef>

namespace Zintu::Services::ErrorAnalytics::Internal {

struct Constants {
  static constexpr const char* MetaPrefix = "__SDK_EA_";
  // Spells out MetaPrefix again, so both have to change together.
  static constexpr const char* MetaKeyOverflowError = "__SDK_EA_overflow_error";
  static constexpr std::size_t MaxMetaDataSize = 1500;
  static constexpr std::size_t MaxParseableExceptionLogSize = 200;
  static constexpr const char* UserMetaDataObjectsKey = "SerializedObjects";
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
