#pragma once
#include <optional>
#include <string>

#include "sdk/notifications/notification_settings.h"

namespace Zintu::Notifications {

class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void Schedule(const NotificationSettings& settings) = 0;
  virtual void CancelAll() = 0;
  virtual void ClearAll() = 0;
  virtual void Cancel(int id) = 0;
  // True, with the user info, when the game was opened from a notification.
  virtual bool CheckForLaunchFromNotification(std::optional<std::string>& userInfo) = 0;
};

// For builds without a notifier: logs what it would schedule and does nothing else.
class NullNotificationService : public INotificationService {
 public:
  void Schedule(const NotificationSettings& settings) override;
  void CancelAll() override {}
  void ClearAll() override {}
  void Cancel(int) override {}
  bool CheckForLaunchFromNotification(std::optional<std::string>& userInfo) override {
    userInfo.reset();
    return false;
  }
};

}  // namespace Zintu::Notifications
