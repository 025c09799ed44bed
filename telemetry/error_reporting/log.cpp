#include "telemetry/error_reporting/log.h"

#include <atomic>

#include "engine/core/clock.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/parsing_utility.h"

namespace Zintu::Services::ErrorAnalytics {

namespace {
std::atomic<bool>& LogToErrorAnalyticsFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

void Notify(LogSeverity severity, std::exception_ptr exception, const std::string& message, const MetaData* metaData) {
  if (Log::LogToErrorAnalytics()) {
    Log::NotifyError(severity, exception, message, metaData);
    return;
  }
  if (!exception) return;
  // No stack text is kept with C++ exceptions: the message alone.
  const std::string text = engine::ExceptionMessage(exception);
  if (severity == LogSeverity::Warning)
    engine::Log::Warning(text);
  else
    engine::Log::Error(text);
}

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

void Log::NotifyError(LogSeverity severity, std::exception_ptr exception, const std::string& message,
                      const MetaData* metaData) {
  // An exception carries no stack text of its own here: the current thread's is used.
  const std::string stack = ErrorAnalytics::CurrentStackTrace();
  auto elements = ParsingUtility::ParseStackTraceElements(stack, ParsingUtility::ParseType::EnvironmentStackTrace);
  const std::string errorType = exception ? engine::ExceptionTypeName(exception) : std::string();
  ErrorAnalytics::StoreAndForwardError(errorType, message, stack, std::move(elements), severity, metaData);
}

void Log::NotifyError(LogSeverity severity, const std::string& errorType, const std::string& message,
                      const MetaData* metaData) {
  const std::string stack = ErrorAnalytics::CurrentStackTrace();
  auto elements = ParsingUtility::ParseStackTraceElements(stack, ParsingUtility::ParseType::EnvironmentStackTrace);
  ErrorAnalytics::StoreAndForwardError(errorType, message, stack, std::move(elements), severity, metaData);
}

void Log::InfoBreadcrumb(const std::string& text) {
  const auto local = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::LocalNow().time_since_epoch());
  const auto now = engine::DateTime::FromUnixMilliseconds(local.count()).WithKind(engine::DateTimeKind::Local);
  ErrorAnalytics::AddBreadcrumb(now.ToString() + ": " + text);
}

bool Log::LogToErrorAnalytics() { return LogToErrorAnalyticsFlag(); }
void Log::SetLogToErrorAnalytics(bool on) { LogToErrorAnalyticsFlag() = on; }

}  // namespace Zintu::Services::ErrorAnalytics
