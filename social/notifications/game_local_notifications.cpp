/*
 * Turns a reminder kind and a point in time into a notification record for the library. Schedule
 * checks the player's switch, converts the time, has Build fill the record, then logs and hands it
 * over. The kind's enum number serves as the notification id in both Build and Cancel, so a cancel
 * finds what a schedule created; renumbering the kinds would break that link for reminders already
 * scheduled.
 */
#include "social/notifications/game_local_notifications.h"

#include <chrono>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"
#include "sdk/notifications/notification_service.h"
#include "shell/localization/localization_service.h"
#include "shell/settings/user_settings.h"

namespace {

constexpr int HighestDailyTextLevel = 16;

}  // namespace

std::string GameLocalNotifications::TypeName(Type type) {
  switch (type) {
    case Type::DailyNot: return "DailyNot";
    case Type::LivesRefilled: return "LivesRefilled";
    case Type::FreeWoodenSpin: return "FreeWoodenSpin";
    case Type::WtEnding: return "WtEnding";
    case Type::GtEnding: return "GtEnding";
    case Type::TbEnding: return "TbEnding";
  }
  // A value outside the six kinds is named by its number, for example "6", so building a log line
  // does not throw as GetLocalizedText does.
  return std::to_string(static_cast<int>(type));
}

std::string GameLocalNotifications::GetLocalizedText(Type type, int playerLevel) {
  switch (type) {
    case Type::DailyNot: {
      // Levels outside 1 to 16 take the text for 16: level 9 gives daily_not_xp_l9, while 0, -3
      // and 17 all give daily_not_xp_l16.
      const int level = playerLevel >= 1 && playerLevel <= HighestDailyTextLevel ? playerLevel : HighestDailyTextLevel;
      return L::Format("daily_not_xp_l" + std::to_string(level));
    }
    case Type::LivesRefilled: return L::Format("alert_youHaveuNewLives_a", {5});
    case Type::FreeWoodenSpin: return L::Format("spinthewheel_notification");
    case Type::WtEnding: return L::Format("alertBody_TournamentAlmostOver");
    case Type::GtEnding: return L::Format("GTTournamentWillEndSingular");
    case Type::TbEnding: return L::Format("tb_lpn_ended");
  }
  throw engine::ArgumentOutOfRangeException("type");
}

Zintu::Notifications::NotificationSettings GameLocalNotifications::Build(Type type, const engine::DateTime& fireDate,
                                                                          int playerLevel) {
  Zintu::Notifications::NotificationSettings settings;
  settings.Id = static_cast<int>(type);
  settings.FireDate = fireDate;
  settings.Body = GetLocalizedText(type, playerLevel);
  settings.UserInfo = UserInfo;
  settings.AndroidSettings.Title = Title;
  settings.AndroidSettings.TickerText = settings.Body;
  return settings;
}

void GameLocalNotifications::Schedule(Type type, std::chrono::system_clock::time_point time) {
  // When the settings object no longer exists, the lock is null and scheduling goes ahead. A
  // switched-off player returns here, before anything is logged.
  if (auto settings = _userSettings.lock(); settings && !settings->NotificationsEnabled()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  engine::DateTime fireDate;
  // The range of system_clock depends on the platform and can exceed the calendar of DateTime.
  // Such a time is logged as a warning and dropped, so the exception does not reach the caller.
  try {
    fireDate = engine::DateTime::FromUnixMilliseconds(ms);
  } catch (const engine::ArgumentOutOfRangeException&) {
    engine::LogStream::Instance().Warning("[LocalNotifications] Not scheduling " + TypeName(type) +
                                          ": the time is outside the calendar (" + std::to_string(ms) + " ms)");
    return;
  }
  // Without a player the level is 0, which selects the level 16 daily text.
  const auto settings = Build(type, fireDate, _mainPlayer ? _mainPlayer->Level() : 0);
  const std::string line = "[LocalNotifications] Scheduling " + TypeName(type) + " on " + fireDate.ToString();
  engine::LogStream::Instance().Info(line);
  ZynDebug::Log(line);
  Zintu::Notifications::NotificationService::Schedule(settings);
}

// Cancelling does not look at the player's switch, so reminders can still be removed after
// notifications are turned off.
void GameLocalNotifications::Cancel(Type type) { Zintu::Notifications::NotificationService::Cancel(static_cast<int>(type)); }
void GameLocalNotifications::ClearAllNotifications() { Zintu::Notifications::NotificationService::ClearAll(); }
void GameLocalNotifications::CancelAllNotifications() { Zintu::Notifications::NotificationService::CancelAll(); }
