/*
 * Wraps the promotion manager's routine handle in a coroutine, so the queue waits for the
 * promotion; no handle ends it at once.
 */
#include "meta/popup_providers/sale_notification.h"

#include "engine/core/coroutine.h"

namespace {

engine::Coroutine Enqueue(std::shared_ptr<IPromotionManager> promotions) {
  if (auto showing = promotions->EnqueuePromotion()) co_yield showing;
}

}  // namespace

engine::RoutinePtr SaleNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  return _promotionManager ? Enqueue(_promotionManager).Share() : nullptr;
}
