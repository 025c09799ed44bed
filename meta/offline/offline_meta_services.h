#pragma once
// Meta features without the game server: no promotion is configured, so nothing is ever
// queued.
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/i_promotion_manager.h"

class OfflinePromotionManager : public IPromotionManager {
 public:
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
  bool PromotionQueued() const { return false; }
};

// Nothing is ever queued for the main menu: nothing to display.
class OfflinePendingNotifications : public IPendingNotifications {
 public:
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return false; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override { return nullptr; }
};
