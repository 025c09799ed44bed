/*
 * Sends each Warning, Error or Fatal call one of two ways, chosen by a process-wide flag. With the
 * flag on, NotifyError takes the caller's stack and StoreWithStack passes it through the
 * stack-text thread to StoreAndForwardError, not through Handler::Handle and its hooks. With it
 * off, only a text goes to the engine log, where the handler's listener may still capture an Error
 * entry. InfoBreadcrumb ignores the flag.
 */
#include "telemetry/error_reporting/log.h"

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/core/clock.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/handler.h"
#include "telemetry/error_reporting/parsing_utility.h"
#include "telemetry/error_reporting/stack_text_worker.h"

namespace Zintu::Services::ErrorAnalytics {

namespace {
// Off until SetLogToErrorAnalytics turns it on. Being a function's static, it is ready even for a
// call made during static initialisation.
std::atomic<bool>& LogToErrorAnalyticsFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

void Notify(LogSeverity severity, std::exception_ptr exception, const std::string& message, const MetaData* metaData) {
  if (Log::LogToErrorAnalytics()) {
    Log::NotifyError(severity, exception, message, metaData);
    return;
  }
  // With the flag off, a null exception logs nothing, not even the message. Otherwise the
  // exception's own text is logged, and message and metadata are not used.
  if (!exception) return;
  // No stack text is kept with C++ exceptions: the message alone.
  const std::string text = engine::ExceptionMessage(exception);
  // The engine log gets two levels from here, so Fatal is written as Error.
  if (severity == LogSeverity::Warning)
    engine::Log::Warning(text);
  else
    engine::Log::Error(text);
}

// With the flag off, the error type and the metadata are dropped and only the message is logged.
void Notify(LogSeverity severity, const std::string& errorType, const std::string& message, const MetaData* metaData) {
  if (Log::LogToErrorAnalytics()) {
    Log::NotifyError(severity, errorType, message, metaData);
    return;
  }
  if (severity == LogSeverity::Warning)
    engine::Log::Warning(message);
  else
    engine::Log::Error(message);
}
}  // namespace

void Log::Warning(std::exception_ptr e, const std::string& m, const MetaData* d) { Notify(LogSeverity::Warning, e, m, d); }
void Log::Warning(const std::string& t, const std::string& m, const MetaData* d) { Notify(LogSeverity::Warning, t, m, d); }
void Log::Error(std::exception_ptr e, const std::string& m, const MetaData* d) { Notify(LogSeverity::Error, e, m, d); }
void Log::Error(const std::string& t, const std::string& m, const MetaData* d) { Notify(LogSeverity::Error, t, m, d); }
void Log::Fatal(std::exception_ptr e, const std::string& m, const MetaData* d) { Notify(LogSeverity::Fatal, e, m, d); }
void Log::Fatal(const std::string& t, const std::string& m, const MetaData* d) { Notify(LogSeverity::Fatal, t, m, d); }

namespace {
// The stack's text is read on the stack-text thread, which then stores the report
// (StoreAndForwardError posts itself to the main thread).
void StoreWithStack(StackCapture::RawStack stack, LogSeverity severity, std::string errorType,
                    const std::string& message, const MetaData* metaData) {
  // Copied because the pointer belongs to the caller, whose object may be gone when the stack-text
  // thread gets to it.
  std::optional<MetaData> meta = metaData ? std::optional<MetaData>(*metaData) : std::nullopt;
  const std::uint64_t generation = Internal::Handler::Generation();
  StackTextWorker::Post(
      stack, StackCapture::Form::Environment, {},
      [severity, errorType = std::move(errorType), message, meta = std::move(meta), generation](std::string text) {
        // A Stop since the call has moved the generation on, and the report is then dropped.
        if (generation != Internal::Handler::Generation()) return;
        auto elements = ParsingUtility::ParseStackTraceElements(text, ParsingUtility::ParseType::EnvironmentStackTrace);
        ErrorAnalytics::StoreAndForwardError(errorType, message, text, std::move(elements), severity,
                                             meta ? &*meta : nullptr);
      });
}
}  // namespace

// A null exception is still reported, with an empty error type. The exception's own message is not
// read here; the report carries the message argument.
void Log::NotifyError(LogSeverity severity, std::exception_ptr exception, const std::string& message,
                      const MetaData* metaData) {
  // An exception carries no stack text of its own here: the current thread's is used.
  StoreWithStack(ErrorAnalytics::CurrentStackTrace(), severity,
                 exception ? engine::ExceptionTypeName(exception) : std::string(), message, metaData);
}

void Log::NotifyError(LogSeverity severity, const std::string& errorType, const std::string& message,
                      const MetaData* metaData) {
  // The stack is taken before posting, as on the stack-text thread it would be that thread's own.
  StoreWithStack(ErrorAnalytics::CurrentStackTrace(), severity, errorType, message, metaData);
}

void Log::InfoBreadcrumb(const std::string& text) {
  // Cut to whole milliseconds and marked Local, so the breadcrumb's time prefix is the device's
  // local time.
  const auto local = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::LocalNow().time_since_epoch());
  const auto now = engine::DateTime::FromUnixMilliseconds(local.count()).WithKind(engine::DateTimeKind::Local);
  ErrorAnalytics::AddBreadcrumb(now.ToString() + ": " + text);
}

bool Log::LogToErrorAnalytics() { return LogToErrorAnalyticsFlag(); }
void Log::SetLogToErrorAnalytics(bool on) { LogToErrorAnalyticsFlag() = on; }

}  // namespace Zintu::Services::ErrorAnalytics
