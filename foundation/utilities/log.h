#pragma once
// The service layer's severity-filtered logger. Messages below MinSeverity are
// dropped; the rest go to every OnLog sink on the calling thread.
//
//   Utilities::Log::Warning("bundle", name, "missing");     // "bundle | <name> | missing"
//   Utilities::Log::ErrorFormatted("{0} failed: {1}", op, status);
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/utilities/concurrent_event.h"
#include "foundation/utilities/object_to_string.h"
#include "foundation/utilities/severity_id.h"

namespace Utilities {

using LogHandler = Callback<const std::string&, SeverityId>;

class Log {
 public:
  static inline constexpr std::string_view NULL_TEXT = ::Utilities::NULL_TEXT;
  static inline constexpr std::string_view EMPTY = ::Utilities::EMPTY;
  static inline constexpr std::string_view NOTHING = ::Utilities::NOTHING;

  // Warning at start.
  static SeverityId MinSeverity();
  static void SetMinSeverity(SeverityId severity);
  // Whether the service platform client writes its request logs; off at start.
  static bool LogVyxRequest();
  static void SetLogVyxRequest(bool on);

  // Sinks; at start the one sink writes to the engine console (LoomLogReceiver).
  static ConcurrentEvent<const std::string&, SeverityId>& OnLog();

  template <class... Objects>
  static void Debug(const Objects&... objects) {
    LogString(SeverityId::Debug, objects...);
  }
  template <class... Objects>
  static void Info(const Objects&... objects) {
    LogString(SeverityId::Info, objects...);
  }
  template <class... Objects>
  static void Warning(const Objects&... objects) {
    LogString(SeverityId::Warning, objects...);
  }
  template <class... Objects>
  static void Error(const Objects&... objects) {
    LogString(SeverityId::Error, objects...);
  }

  template <class... Objects>
  static void DebugFormatted(std::string_view format, const Objects&... objects) {
    LogStringFormatted(SeverityId::Debug, format, objects...);
  }
  template <class... Objects>
  static void InfoFormatted(std::string_view format, const Objects&... objects) {
    LogStringFormatted(SeverityId::Info, format, objects...);
  }
  template <class... Objects>
  static void WarningFormatted(std::string_view format, const Objects&... objects) {
    LogStringFormatted(SeverityId::Warning, format, objects...);
  }
  template <class... Objects>
  static void ErrorFormatted(std::string_view format, const Objects&... objects) {
    LogStringFormatted(SeverityId::Error, format, objects...);
  }

  template <class T>
  static std::string ObjectToString(const T& value) {
    return ::Utilities::ObjectToString(value);
  }
  template <class T>
  static std::string EnumerableToString(const T& sequence) {
    return ::Utilities::EnumerableToString(sequence);
  }
  template <class T>
  static std::string DictToString(const T& dictionary) {
    return ::Utilities::DictToString(dictionary);
  }

  // Native log listener: there is no native side here.
  static void NativeLogListener() {}

  template <class... Objects>
  static void LogString(SeverityId severity, const Objects&... objects) {
    if (Below(severity)) return;
    std::string message;
    if constexpr (sizeof...(Objects) == 0) {
      message = std::string(NOTHING);
    } else {
      bool first = true;
      ((message += (first ? "" : " | ") + ::Utilities::ObjectToString(objects), first = false), ...);
    }
    Emit(message, severity);
  }

  template <class... Objects>
  static void LogStringFormatted(SeverityId severity, std::string_view format, const Objects&... objects) {
    if (Below(severity)) return;
    Emit(FormatTexts(format, {::Utilities::ObjectToString(objects)...}), severity);
  }

  // "{0}", "{1}" … replaced by the texts (composite formatting); a malformed format
  // throws engine::FormatException.
  static std::string FormatTexts(std::string_view format, const std::vector<std::string>& texts);

 private:
  static bool Below(SeverityId severity);
  static void Emit(const std::string& message, SeverityId severity);
};

}  // namespace Utilities
