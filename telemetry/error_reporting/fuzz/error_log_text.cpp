// Any text as an engine log message: it parses into a class and a message (or the
// fallback fields), a carried record is unpacked or left alone, never a crash; the parse
// agrees with the class-and-message shape it promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "telemetry/error_reporting/parsing_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace EA = Zintu::Services::ErrorAnalytics;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (auto severity : {EA::LogSeverity::Error, EA::LogSeverity::Fatal}) {
    EA::ParsedException parsed = EA::ParsingUtility::ParseExceptionLog(text, severity);
    // The class is the text itself, its part before a colon, or the severity's name.
    if (parsed.errorClass != text && text.compare(0, parsed.errorClass.size(), parsed.errorClass) != 0 &&
        parsed.errorClass != EA::SeverityName(severity))
      std::abort();
    EA::ParsingUtility::AddMetaData(parsed);
  }
  return 0;
}
