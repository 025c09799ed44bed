/*
 * Holds the logger's process-wide state: two atomic settings and the sink list. The templates in
 * log.h ask Below first and reach Emit only when a message passes, so a dropped message costs no
 * text conversion.
 */
#include "foundation/utilities/log.h"

#include <atomic>

#include "engine/runtime/format.h"
#include "foundation/utilities/loom_log_receiver.h"

namespace Utilities {

namespace {
std::atomic<SeverityId> minSeverity{SeverityId::Warning};
std::atomic<bool> logVyxRequest{false};
}  // namespace

SeverityId Log::MinSeverity() { return minSeverity.load(); }
void Log::SetMinSeverity(SeverityId severity) { minSeverity.store(severity); }
bool Log::LogVyxRequest() { return logVyxRequest.load(); }
void Log::SetLogVyxRequest(bool on) { logVyxRequest.store(on); }

ConcurrentEvent<const std::string&, SeverityId>& Log::OnLog() {
  static ConcurrentEvent<const std::string&, SeverityId> sinks;
  // A static initialiser runs once even when first calls race, so a console sink that is later
  // removed is not added again.
  static const bool seeded = [] {
    sinks.Add(MakeCallback(&LoomLogReceiver::Log));
    return true;
  }();
  (void)seeded;
  return sinks;
}

bool Log::Below(SeverityId severity) {
  // A message at the minimum itself passes: with Warning (3) as minimum, Info (2) is below and
  // dropped.
  return static_cast<int>(severity) < static_cast<int>(minSeverity.load());
}

void Log::Emit(const std::string& message, SeverityId severity) { OnLog().Invoke(message, severity); }

std::string Log::FormatTexts(std::string_view format, const std::vector<std::string>& texts) {
  std::vector<engine::FormatArg> args(texts.begin(), texts.end());
  return engine::FormatWith(format, args);
}

}  // namespace Utilities
