#pragma once
// The desktop's notification service. Pending notifications (id, UTC fire time, title,
// body) are kept in a JSON file in the data folder, so they outlive the game; while the
// game runs, Update shows each due one through the desktop notifier and removes it. Ones
// that fell due while the game was closed are dropped at start. A newer Schedule of an id
// replaces the older one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/notifications/desktop_notifier.h"
#include "sdk/notifications/i_notification_service.h"
#include "sdk/notifications/schedule_file.h"

namespace Zintu::Notifications {

class DesktopNotificationService : public INotificationService {
 public:
  static constexpr const char* FileName = "notifications.json";
  using UtcMillisecondsClock = std::function<std::int64_t()>;

  // Reads the file (a damaged one is set aside as "<path>.damaged" and read as empty).
  DesktopNotificationService(std::string path, std::shared_ptr<DesktopNotifier> notifier,
                             UtcMillisecondsClock clock = EngineClock());
  static UtcMillisecondsClock EngineClock();

  void Schedule(const NotificationSettings& settings) override;
  void CancelAll() override;
  void ClearAll() override {}  // shown desktop notifications belong to the desktop
  void Cancel(int id) override;
  bool CheckForLaunchFromNotification(std::optional<std::string>& userInfo) override {
    userInfo.reset();
    return false;
  }

  // Shows and removes every due notification; answers how many were due.
  int Update();
  const std::vector<PendingNotification>& Pending() const { return pending_; }

 private:
  void Save();
  std::string path_;
  std::shared_ptr<DesktopNotifier> notifier_;
  UtcMillisecondsClock clock_;
  std::vector<PendingNotification> pending_;
};

// Calls the service's Update once a frame while the game runs.
class DesktopNotificationPump : public engine::Component {
 public:
  std::weak_ptr<DesktopNotificationService> service;
  void Awake() override;
  void Update() override {
    if (auto s = service.lock()) s->Update();
  }
  // Notifications show on the desktop, not in the game's window.
  bool updateWasIdle() const override { return true; }
};

}  // namespace Zintu::Notifications
