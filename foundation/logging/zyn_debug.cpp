/*
 * Forwards each log call to its sinks, fetching the services anew every time so that a replaced
 * instance takes effect at the next call. Breadcrumbs are stamped first, while the other logging
 * calls pass their text on unchanged.
 */
#include "foundation/logging/zyn_debug.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "foundation/logging/error_service.h"
#include "sdk/crash_log/crash_log.h"

void ZynDebug::Log(const std::string& message) {
  // Stamped once, so all three sinks show the same time and frame.
  std::string stamped = PrependTimeStamp(message);
  ErrorService::Instance()->AddBreadcrumb(stamped);
  engine::Log::Info("[Breadcrumb] " + stamped);
  sdk::CrashLog::Instance()->Log(stamped);
}

void ZynDebug::LogWarning(const std::string& errorType, const std::string& message) {
  ErrorService::Instance()->LogWarning(errorType, message);
}

void ZynDebug::LogError(const std::string& errorType, const std::string& message) {
  ErrorService::Instance()->LogError(errorType, message);
}

void ZynDebug::LogError(const std::string& message) { LogError(std::string(), message); }

void ZynDebug::LogException(std::exception_ptr exception, const std::string& message) {
  ErrorService::Instance()->LogError(exception, message);
  sdk::CrashLog::Instance()->LogException(exception);
}

void ZynDebug::DebugLog(const std::string& message) { engine::Log::Info(message); }

std::string ZynDebug::PrependTimeStamp(const std::string& text) {
  using namespace std::chrono;
  auto now = engine::Clock::UtcNow();
  // Subtracting midnight leaves the time of day, and the floor to seconds drops the fraction:
  // 09:05:03.9 counts as 03.
  auto day = floor<days>(now);
  hh_mm_ss<seconds> time(floor<seconds>(now - day));
  // Frames a hundred apart share their two digits: 1234 and 1334 both give 34.
  return engine::Format("{0:D2}{1:D2}{2:D2}{3:D2} {4}", time.hours().count(), time.minutes().count(),
                        time.seconds().count(), engine::Time::frameCount() % 100, text);
}
