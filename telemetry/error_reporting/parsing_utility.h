#pragma once
// Turning log texts and stack texts into the parts of a report.
//
// The log text "<class>: <message>" is matched by hand (the pattern
// "^(?<errorClass>.+?):\s*(?<message>.*)" in linear time, for texts of any length); the
// stack lines by std::regex with the pattern of their kind, each line bounded to
// MaxStackLineLength characters first: std::regex recurses per character, and a longer
// line would overflow the stack, so it is skipped as a line that does not match.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json.h"
#include "telemetry/error_reporting/log_severity.h"
#include "telemetry/error_reporting/parsed_exception.h"
#include "telemetry/error_reporting/stack_trace_element.h"

namespace Zintu::Services::ErrorAnalytics::ParsingUtility {

inline constexpr std::size_t MaxStackLineLength = 1000;

// The patterns with their groups by position, as std::regex has no named groups:
//   environment "\s*at (?<method>.+\([^\)]*\))(.* in (?<file>.\S+):(line )?(?<line>\d+))?"
//   log, unhandled "^(?<method>\S+\s*\((?!at )[^\)]*\))(\s*(\(at (?<file>.+):(?<line>\d+)\)))?"

inline constexpr const char* EnvironmentStackTracePattern =
    R"(\s*at (.+\([^\)]*\))(.* in (.\S+):(line )?(\d+))?)";
inline constexpr const char* LogStackTracePattern = R"(^(\S+\s*\((?!at )[^\)]*\))(\s*(\(at (.+):(\d+)\)))?)";

ParsedException ParseExceptionLog(std::string_view log, LogSeverity severity);
std::vector<StackTraceElement> ParseStackTraceElements(std::string_view stackTrace, ParseType type);
// One line against its kind's pattern; false when it does not match (or is too long).
bool ParseStackLine(std::string_view line, ParseType type, StackTraceElement& element);

// Unpacks a message "[[<type>]]{...}" (ExceptionWithMetaData): `data` becomes the record,
// read as the registered type of that name (or as a JSON node when none is registered),
// and the message "for full exception see metadata". Anything else is left alone.
void AddMetaData(ParsedException& parsed);

// The record types AddMetaData can read back, by their full type names.
void RegisterRecordType(const std::string& typeName, std::function<std::any(std::string_view json)> read);
template <class T>
void RegisterRecordType() {
  RegisterRecordType(engine::FullTypeName<T>(), [](std::string_view json) { return std::any(JSON::Deserialize<T>(json)); });
}

}  // namespace Zintu::Services::ErrorAnalytics::ParsingUtility
