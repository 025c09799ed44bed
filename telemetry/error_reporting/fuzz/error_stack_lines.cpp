// Any text as a stack text of each kind: it parses into elements or none, never a crash
// or a stack overflow (long lines are skipped before matching); every element's method
// is a piece of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "telemetry/error_reporting/parsing_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace PU = Zintu::Services::ErrorAnalytics::ParsingUtility;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (auto type : {PU::ParseType::EnvironmentStackTrace, PU::ParseType::LogStackTrace,
                    PU::ParseType::UnhandledExceptionStackTrace, PU::ParseType::Exception}) {
    for (const auto& element : PU::ParseStackTraceElements(text, type)) {
      if (element.method.empty() || text.find(element.method) == std::string::npos) std::abort();
      if (element.columnNumber != -1 || element.inProject) std::abort();
    }
  }
  return 0;
}
