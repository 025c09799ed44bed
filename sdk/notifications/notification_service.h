#pragma once
// The static front of the notification library: every call goes to the platform service,
// made on first use (the app or a test may set one first). Schedule applies the defaults.
#include <memory>
#include <optional>
#include <string>

#include "sdk/notifications/default_notification_settings.h"
#include "sdk/notifications/i_notification_service.h"

namespace Zintu::Notifications {

class NotificationService {
 public:
  static void Schedule(NotificationSettings settings);
  static void CancelAll();
  static void ClearAll();
  static void Cancel(int id);
  static bool CheckForLaunchFromNotification(std::optional<std::string>& userInfo);

  static INotificationService& Platform();
  // Null goes back to making the default on next use.
  static void SetPlatform(std::shared_ptr<INotificationService> service);
  static const DefaultNotificationSettings& Defaults();
  static void SetDefaults(std::optional<DefaultNotificationSettings> defaults);
};

}  // namespace Zintu::Notifications
