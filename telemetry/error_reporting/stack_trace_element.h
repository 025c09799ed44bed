#pragma once
// One parsed stack line.
#include <cstdint>
#include <string>

namespace Zintu::Services::ErrorAnalytics::ParsingUtility {

enum class ParseType : int {
  EnvironmentStackTrace = 0,
  LogStackTrace = 1,
  UnhandledExceptionStackTrace = 2,
  Exception = 3,  // has no pattern
};

struct StackTraceElement {
  std::int32_t columnNumber = -1;  // never known
  std::string file;
  bool inProject = false;
  std::int32_t lineNumber = -1;  // -1 when unknown
  std::string method;

  bool operator==(const StackTraceElement&) const = default;
  // "StackTraceElement. File: {0}, ln: {1}, cl: {2}, method: {3}, inProject: {4}"
  std::string ToString() const;
};

}  // namespace Zintu::Services::ErrorAnalytics::ParsingUtility
