/*
 * Maps a severity to one of two fixed spellings: the capitalised name, or the lower-case payload
 * text, which has its own word only for the three severities that make reports.
 */
#include "telemetry/error_reporting/log_severity.h"

namespace Zintu::Services::ErrorAnalytics {

std::string_view SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Fatal: return "Fatal";
    case LogSeverity::Error: return "Error";
    case LogSeverity::Warning: return "Warning";
    case LogSeverity::Info: return "Info";
    case LogSeverity::None: return "None";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "None";
}

std::string_view SeverityPayloadName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Fatal: return "fatal";
    case LogSeverity::Error: return "error";
    case LogSeverity::Warning: return "warning";
    default: return "unknown severity";
  }
}

}  // namespace Zintu::Services::ErrorAnalytics
