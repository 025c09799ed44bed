#pragma once
// The game's reminders on the device: the six kinds with their texts, honouring the
// player's notification switch, handed to the notification library.
#include <memory>
#include <string>

#include "foundation/injection/inject.h"
#include "sdk/notifications/notification_settings.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/local_notifications.h"

class UserSettings;

class GameLocalNotifications : public LocalNotifications, public Injection::Injectable {
 public:
  static constexpr const char* Title = "Quillowmere";
  static constexpr const char* UserInfo = "user info";

  void Schedule(Type type, std::chrono::system_clock::time_point time) override;
  void Cancel(Type type) override;
  void ClearAllNotifications() override;
  void CancelAllNotifications() override;

  // The localized text of a kind; fails with ArgumentOutOfRangeException ("type").
  static std::string GetLocalizedText(Type type, int playerLevel);
  static std::string TypeName(Type type);
  // The record Schedule hands over (before the library's defaults).
  static Zintu::Notifications::NotificationSettings Build(Type type, const engine::DateTime& fireDate, int playerLevel);

 private:
  // Weak: the settings hold this service to cancel everything when switched off.
  std::weak_ptr<UserSettings> _userSettings;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(Injection::Injectable, _userSettings, _mainPlayer)
};

GAME_TYPE_NAME(GameLocalNotifications, "GameLocalNotifications")
