// Any stored row as a queued report: it reads as a report or as none (dropped by the
// delivery pass), never a crash; a report that reads writes back to a report that reads
// the same again (malformed UTF-8 is written as U+FFFD once, then stays).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "telemetry/error_reporting/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Zintu::Services::ErrorAnalytics::Internal::Report;
  const std::string row(reinterpret_cast<const char*>(data), size);
  auto report = Report::FromJson(row);
  if (!report) return 0;
  auto once = Report::FromJson(report->ToJson());
  if (!once) std::abort();
  auto twice = Report::FromJson(once->ToJson());
  if (!twice || twice->Endpoint != once->Endpoint || twice->Payload != once->Payload) std::abort();
  return 0;
}
