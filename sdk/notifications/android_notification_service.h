#pragma once
// The phone's notification service: hands each call to the maker's controller plug-in
// through the native plug-in bridge.
#include "sdk/native_plugin/native_plugin.h"
#include "sdk/notifications/i_notification_service.h"

namespace Zintu::Notifications {

class AndroidNotificationService : public INotificationService {
 public:
  static constexpr const char* ControllerClass = "com.zintu.notifications.NotificationController";
  static constexpr const char* NotificationClass = "com.zintu.notifications.Notification";

  void Schedule(const NotificationSettings& settings) override;
  void CancelAll() override;
  void ClearAll() override;
  void Cancel(int id) override;
  void Clear(int id);
  bool CheckForLaunchFromNotification(std::optional<std::string>& userInfo) override;

 private:
  sdk::PluginObjectRef Controller();
  std::optional<sdk::PluginObjectRef> controller_;
};

}  // namespace Zintu::Notifications
