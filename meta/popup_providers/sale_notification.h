/*
 * Offers the promotion as an optional popup kind with its own cooldown: the manager is asked
 * whether one can be enqueued, and running the popup has it enqueue that one.
 */
#pragma once
// The promotion a trigger allowed: shown through the promotion manager's own routine.
#include <memory>
#include <optional>
#include <string>

#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_promotion_manager.h"

class SaleNotification final : public NotificationProvider {
 public:
  std::optional<Cooldowns::Type> CooldownType() const override { return Cooldowns::Type::Sale; }
  bool IsMandatory() const override { return false; }
  std::string TrackingPopupName() const override { return "sale"; }
  // Asks without enqueueing, which is left to the run; no manager means no sale.
  bool HasNotification() override { return _promotionManager && _promotionManager->HasEnqueueablePromotion(); }
  std::string TypeName() const override { return "SaleNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 public:
  std::shared_ptr<IPromotionManager> _promotionManager;
  GAME_INJECT(NotificationProvider, _promotionManager)
};

GAME_TYPE_NAME(SaleNotification, "SaleNotification")
