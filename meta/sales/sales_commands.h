/*
 * Callers choose how a routine is driven. ExecuteAsync moves its model into Run and starts the
 * result with StartCoroutine, giving back a handle to wait on, while Run hands over the bare
 * routine so that another runner can start it. The sale command keeps a pair of overloads for each
 * kind of model, so the argument's static type decides between promotion and offer.
 */
#pragma once
// Shows the sales screen for a promotion or the level-up offer, and the sales intro
// before a first-package promotion. Each routine ends when its screen was closed.
#include <memory>

#include "foundation/commands/base_async_command.h"
#include "meta/offers/offer_model.h"
#include "meta/promotions/promotion_model.h"
#include "meta/sales/sales_root.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/tracking_and_social_services.h"

class ShowSaleAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<PromotionModel> promotion) {
    return StartCoroutine(Run(std::move(promotion)));
  }
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<OfferModel> offer) {
    return StartCoroutine(Run(std::move(offer)));
  }
  // Run is public beside ExecuteAsync because the promotion screens return its routine directly,
  // leaving the start to their caller.
  engine::RoutinePtr Run(std::shared_ptr<PromotionModel> promotion);
  engine::RoutinePtr Run(std::shared_ptr<OfferModel> offer);
  // The configurations the routines show.
  SalesRoot::Configuration ConfigurationFor(const PromotionModel& promotion) const;
  SalesRoot::Configuration ConfigurationFor(const OfferModel& offer) const;

 private:
  engine::RoutinePtr Show(PaymentFlow flow, SalesRoot::Configuration configuration);

  std::shared_ptr<IRegularEventsModel> _regularEvents;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  // Both services come by injection, so the command has to be obtained through the factory.
  GAME_INJECT(BaseAsyncCommand, _regularEvents, _paymentTrackingCalls)
};

class ShowSalesIntroAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<PromotionModel> promotion) {
    return StartCoroutine(Run(std::move(promotion)));
  }
  engine::RoutinePtr Run(std::shared_ptr<PromotionModel> promotion);
};

GAME_TYPE_NAME(ShowSaleAsyncCommand, "ShowSaleAsyncCommand")
GAME_TYPE_NAME(ShowSalesIntroAsyncCommand, "ShowSalesIntroAsyncCommand")
