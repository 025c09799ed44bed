#pragma once
// How bad a captured failure is. Fatal to Warning make reports; Info only a breadcrumb;
// None nothing at all.
#include <string_view>

namespace Zintu::Services::ErrorAnalytics {

enum class LogSeverity : int { Fatal = 1, Error = 2, Warning = 3, Info = 4, None = 5 };

// "Fatal", "Error", "Warning", "Info", "None" (the fallback error class of a log text).
std::string_view SeverityName(LogSeverity severity);
// The payload's text: "fatal", "error", "warning", else "unknown severity".
std::string_view SeverityPayloadName(LogSeverity severity);

}  // namespace Zintu::Services::ErrorAnalytics
