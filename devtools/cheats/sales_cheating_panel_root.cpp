/*
 * Runs the sales panel's buttons as coroutines that ask the offer or promotion manager for
 * something, wait, and then write to the label or open a sale. The panel can close during a wait,
 * so a routine that touches it afterwards tests its reference first.
 */
#include "devtools/cheats/menu_cheat_panels.h"

#include "engine/core/coroutine.h"
#include "meta/offers/offer_model.h"
#include "meta/promotions/promotion_model.h"
#include "meta/sales/sales_commands.h"

// Each routine holds the panel by a reference that notices when the panel is gone.
std::shared_ptr<engine::RoutineHandle> SalesCheatingPanelRoot::Start(engine::Coroutine&& routine) {
  // The named parameter is an lvalue here, so it has to be moved again before Share can take it
  // over.
  return _coroutineRunner->StartRoutine(std::move(routine).Share());
}

std::shared_ptr<engine::RoutineHandle> SalesCheatingPanelRoot::OnGenerateOfferButtonClicked() {
  return Start([](engine::Ref<SalesCheatingPanelRoot> self) -> engine::Coroutine {
    auto generating = self->_offerManager->GenerateLevelUpOffer();
    // An empty handle means there is nothing to wait for, and the routine goes straight on.
    if (generating) co_yield generating;
    if (!self) co_return;  // the panel was closed meanwhile
    // Read after the wait, so that it is the offer as generation left it.
    const auto offer = self->_offerManager->CurrentOffer();
    self->Write(self->_offerManager->IsOfferAvailable() && offer
                    ? "Offer found AND AVAILABLE: " + offer->BuyIdentifier()
                    : std::string("No Offer found!"));
    // The sale command is given an OfferModel. A null offer or one of another type casts to null,
    // and no sale opens.
    if (auto sale = std::dynamic_pointer_cast<OfferModel>(offer)) {
      auto shown = self->_commandFactory->Get<ShowSaleAsyncCommand>()->ExecuteAsync(sale);
      if (shown) co_yield shown;
    }
  }(engine::Ref<SalesCheatingPanelRoot>(this)));
}

std::shared_ptr<engine::RoutineHandle> SalesCheatingPanelRoot::OnRejectOfferButtonClicked() {
  return Start([](engine::Ref<SalesCheatingPanelRoot> self) -> engine::Coroutine {
    const auto offer = self->_offerManager->CurrentOffer();
    if (!self->_offerManager->IsOfferAvailable() || !offer) {
      self->Write("No Offer to reject!");
      co_return;
    }
    // Taken before the rejection, so the message names the offer that was current when the button
    // was pressed.
    const std::string identifier = offer->BuyIdentifier();
    auto rejecting = self->_offerManager->RejectLevelUpOffer();
    if (rejecting) co_yield rejecting;
    if (!self) co_return;  // the panel was closed meanwhile
    self->Write("Offer: " + identifier + " successfully rejected");
  }(engine::Ref<SalesCheatingPanelRoot>(this)));
}

std::shared_ptr<engine::RoutineHandle> SalesCheatingPanelRoot::OnPromotionAvailableButtonClicked() {
  return Start([](engine::Ref<SalesCheatingPanelRoot> self) -> engine::Coroutine {
    const auto promotion = self->_promoManager->CurrentPromotion();
    self->Write(self->_promoManager->IsPromotionAvailable() && promotion
                    ? "Promotion " + promotion->BuyIdentifier() + " available"
                    : std::string("No Promotion available atm!"));
    // Nothing is awaited here; this statement is what makes the lambda a coroutine, as Start
    // requires.
    co_return;
  }(engine::Ref<SalesCheatingPanelRoot>(this)));
}

std::shared_ptr<engine::RoutineHandle> SalesCheatingPanelRoot::OnPromotionCheatButtonClicked() {
  return Start([](engine::Ref<SalesCheatingPanelRoot> self) -> engine::Coroutine {
    auto refreshing = self->_promoManager->RefreshFromMockData();
    if (refreshing) co_yield refreshing;
    if (!self) co_return;  // the panel was closed meanwhile
    // A missing promotion and one that is not a PromotionModel both end in the else branch.
    if (auto promotion = std::dynamic_pointer_cast<PromotionModel>(self->_promoManager->CurrentPromotion())) {
      auto shown = self->_commandFactory->Get<ShowSaleAsyncCommand>()->ExecuteAsync(promotion);
      if (shown) co_yield shown;
    } else {
      self->Write("No promotion available!");
    }
  }(engine::Ref<SalesCheatingPanelRoot>(this)));
}

void SalesCheatingPanelRoot::OnConsumeAllProducts() {
  // Without either service it returns quietly and leaves the label as it was.
  if (!_iapModel || !_iapController) return;
  for (const auto& product : _iapModel->AvailableStoreProducts())
    if (product.Type == ConfiguredProduct::ProductType::Offer) _iapController->ConsumeProduct(product.Id);
}
