/*
 * Keeps a reminder going by comparing a stored UTC date with the current one. Initialize loads the
 * record and starts CheckLoop, which runs Check at once and again after each wait. When the dates
 * differ, Check has ScheduleNotificationForTomorrow store today's date, schedule the reminder and
 * save the record.
 */
#include "social/notifications/game_daily_local_notification.h"

#include <chrono>

#include "engine/core/yield_instruction.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/utilities/time.h"

namespace {

std::chrono::system_clock::time_point ToSystem(const engine::DateTime& utc) {
  return std::chrono::system_clock::time_point(
      std::chrono::milliseconds((utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond));
}

}  // namespace

GameDailyLocalNotification::~GameDailyLocalNotification() {
  *alive_ = false;
  if (_routine) CoroutineRunner::StopRoutine(_routine);
}

void GameDailyLocalNotification::Initialize() {
  try {
    LoadInto(StoreName);
  } catch (const std::exception& e) {
    // The unreadable record is kept aside; start as if none were stored.
    ZynDebug::LogError("Data Loading", std::string("DailyLocalNotification: ") + e.what());
    _lastDailyLoginLimitedDate.reset();
  }
  // A repeated Initialize must end the earlier loop first, or two loops would run the checks.
  if (_routine) CoroutineRunner::StopRoutine(_routine);
  _routine = CoroutineRunner::StartRoutine(CheckLoop().Share());
}

engine::Coroutine GameDailyLocalNotification::CheckLoop() {
  // The coroutine keeps its own share of the flag, so the loop condition can be read even after
  // the object is gone; the destructor sets it to false.
  auto alive = alive_;
  auto wait = std::make_shared<engine::WaitForSeconds>(CheckIntervalSeconds);
  while (*alive) {
    Check();
    co_yield wait;
  }
}

void GameDailyLocalNotification::Check() {
  const engine::DateTime now = Time::UtcNow();
  // The whole UTC date: the day of the year alone would take a date a year ago for today.
  if (!_lastDailyLoginLimitedDate) {
    ScheduleNotificationForTomorrow();
    return;
  }
  // A date of local kind is converted first, since comparing it with the UTC now could be a day
  // off near midnight.
  const engine::DateTime last = _lastDailyLoginLimitedDate->Kind() == engine::DateTimeKind::Local
                                    ? _lastDailyLoginLimitedDate->ToUniversalTime()
                                    : *_lastDailyLoginLimitedDate;
  if (last.Year() != now.Year() || last.DayOfYear() != now.DayOfYear()) ScheduleNotificationForTomorrow();
}

void GameDailyLocalNotification::ScheduleNotificationForTomorrow() {
  const engine::DateTime now = Time::UtcNow();
  _lastDailyLoginLimitedDate = now;
  // 23.5 hours are 84,600 seconds: a check at 08:00 on 1 March schedules for 07:30 on 2 March.
  if (_localNotifications)
    _localNotifications->Schedule(LocalNotifications::Type::DailyNot,
                                  ToSystem(now.Add(engine::TimeSpan::FromSeconds(FireAfterHours * 3600.0))));
  Save(StoreName, nullptr);
}
