#pragma once
// Meta features without the game server: nothing is ever queued.
#include "shell/neighbours/i_pending_notifications.h"

// Nothing is ever queued for the main menu: nothing to display.
class OfflinePendingNotifications : public IPendingNotifications {
 public:
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return false; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override { return nullptr; }
};
