#pragma once
// One local notification as the platform services take it.
#include <string>

#include "engine/runtime/date_time.h"

namespace Zintu::Notifications {

struct NotificationSettings {
  struct IOS {
    std::string AlertAction;
    bool HasAction = false;
    int BadgeCount = 0;
    std::string LaunchImage;
  };
  struct Android {
    std::string Tag;  // not sent to the plug-in
    std::string SmallIcon;
    std::string BigIcon;
    std::string Title;
    std::string VibratePattern;
    int Number = 0;
    std::string TickerText;
  };

  int Id = 0;
  engine::DateTime FireDate;  // local or UTC
  std::string Body;
  std::string Sound;
  std::string UserInfo;
  IOS IOSSettings;
  Android AndroidSettings;
};

enum class LogLevel : int { Debug = 0, Warning = 1, Error = 2 };

// Milliseconds since 1970-01-01 00:00 UTC of the fire date taken to UTC, fractions cut off.
std::int64_t FireTimeUtcMilliseconds(const engine::DateTime& fireDate);

}  // namespace Zintu::Notifications
