#pragma once
// The game's logging facade. Log stamps a breadcrumb with the UTC time and frame
// ("HHMMSSFF message") and sends it to the error service, the console and the
// crash-report log; warnings, errors and exceptions go to the error service.
#include <exception>
#include <string>

class ZynDebug {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& errorType, const std::string& message);
  static void LogError(const std::string& errorType, const std::string& message);
  static void LogError(const std::string& message);  // with the empty error type
  // The message reaches the error service only; the crash-report log gets the exception.
  static void LogException(std::exception_ptr exception, const std::string& message);
  // Straight to the console as an information line.
  static void DebugLog(const std::string& message);

  // "{0:D2}{1:D2}{2:D2}{3:D2} {4}": UTC hour, minute, second, frame mod 100, message.
  static std::string PrependTimeStamp(const std::string& text);
};
