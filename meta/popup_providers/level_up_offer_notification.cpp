/*
 * Turns a set level-up flag into a coroutine that asks for the offer, waits for the answer and
 * then waits for the sales screen; the flag is cleared before anything can fail, so one level-up
 * gives one try.
 */
#include "meta/popup_providers/level_up_offer_notification.h"

#include "engine/core/coroutine.h"
#include "foundation/network/network_helper.h"
#include "meta/offers/offer_model.h"
#include "meta/sales/sales_commands.h"

namespace {

engine::Coroutine GenerateAndShow(CommandFactory* factory, std::shared_ptr<IOfferManager> offers) {
  // Checked again since the network can drop after HasNotification; an offer already held is still
  // shown.
  if (NetworkHelper::IsOnline()) {
    if (auto generating = offers->GenerateLevelUpOffer()) co_yield generating;
  }
  if (!offers->IsOfferAvailable()) co_return;
  auto offer = std::dynamic_pointer_cast<OfferModel>(offers->CurrentOffer());
  if (!offer) co_return;
  engine::RoutinePtr sale = factory->Get<ShowSaleAsyncCommand>()->Run(offer);
  if (sale) co_yield sale;
}

}  // namespace

bool LevelUpOfferNotification::HasNotification() {
  return LevelUpFlag() && _offerManager && _offerManager->CanProvideOffers() && NetworkHelper::IsOnline();
}

engine::RoutinePtr LevelUpOfferNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  ClearLevelUpFlag();
  if (!_commandFactory || !_offerManager) return nullptr;
  return GenerateAndShow(_commandFactory, _offerManager).Share();
}
