#pragma once
// The defaults every scheduled notification gets where it leaves them empty: the settings
// resource "DefaultNotificationSettings", loaded once.
#include <string>
#include <string_view>

#include "sdk/notifications/notification_settings.h"

namespace Zintu::Notifications {

class DefaultNotificationSettings {
 public:
  static constexpr const char* ResourcePath = "DefaultNotificationSettings";

  std::string SmallIcon = "notification_icon_small";
  std::string BigIcon = "notification_icon";
  std::string Sound = "notification_sound";
  std::string VibratePattern = "0, 500, 1000, 500, 1000, 500, 1000";

  // The resource's values; a missing or unreadable resource keeps a new object's values
  // (logged), and a member that is missing or not a text keeps its own.
  static DefaultNotificationSettings Load();
  static DefaultNotificationSettings FromJson(std::string_view text);

  // Fills the sound, small icon, big icon and vibration pattern, each only when empty.
  void ApplyTo(NotificationSettings& settings) const;
};

}  // namespace Zintu::Notifications
