#pragma once
// The client's reporting calls. Once the client runs with error handling on, each one
// stores and sends a report of its severity; before that the message goes to the engine
// log as a warning (Warning) or an error (Error, Fatal).
#include <exception>
#include <string>

#include "telemetry/error_reporting/log_severity.h"
#include "telemetry/error_reporting/meta_data.h"

namespace Zintu::Services::ErrorAnalytics {

class Log {
 public:
  static void Warning(std::exception_ptr exception, const std::string& message, const MetaData* metaData = nullptr);
  static void Warning(const std::string& errorType, const std::string& message, const MetaData* metaData = nullptr);
  static void Error(std::exception_ptr exception, const std::string& message, const MetaData* metaData = nullptr);
  static void Error(const std::string& errorType, const std::string& message, const MetaData* metaData = nullptr);
  static void Fatal(std::exception_ptr exception, const std::string& message, const MetaData* metaData = nullptr);
  static void Fatal(const std::string& errorType, const std::string& message, const MetaData* metaData = nullptr);

  static void NotifyError(LogSeverity severity, std::exception_ptr exception, const std::string& message,
                          const MetaData* metaData);
  static void NotifyError(LogSeverity severity, const std::string& errorType, const std::string& message,
                          const MetaData* metaData);

  // A breadcrumb "<local date and time>: <text>".
  static void InfoBreadcrumb(const std::string& text);
  static void Debug(const std::string&) {}

  static bool LogToErrorAnalytics();
  static void SetLogToErrorAnalytics(bool on);
};

}  // namespace Zintu::Services::ErrorAnalytics
