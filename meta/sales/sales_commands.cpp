/*
 * Opens the modal screens for a promotion, a level-up offer and a promotion's intro. Each Run
 * gives null for a null model, otherwise a shared routine that loads the scene, configures its
 * root and then shows it. The two sales build their configuration before the routine is created,
 * so texts, prices and time left are those at the moment of Run; the intro reads its text and
 * picture after its scene has loaded.
 */
#include "meta/sales/sales_commands.h"

#include <cmath>

#include "engine/core/coroutine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

SalesRoot::Configuration ShowSaleAsyncCommand::ConfigurationFor(const PromotionModel& promotion) const {
  namespace P = PromotionConstants;
  SalesRoot::Configuration c;
  c.Type = SalesRoot::SalesType::Promotion;
  c.DecorationSprite = promotion.GetSpriteByKey(P::ScreenImageKey);
  // A text the promotion does not have becomes an empty string.
  c.HeaderText = promotion.GetLocalizedTextByKey(P::TitleTextKey).value_or("");
  c.SubHeaderText = promotion.GetLocalizedTextByKey(P::HeadlineTextKey).value_or("");
  c.EndTimeSpan = promotion.TimeLeft();
  // The rewards need the events model by reference; without one they stay unset.
  if (_regularEvents) c.Rewards.emplace(promotion.GetRewards(), *_regularEvents);
  c.RealPriceText = L::Format("starterPack_total", {promotion.RealPriceWithCurrency()});
  // Rounded down: 33.7 is shown as 33, not 34.
  c.DiscountText = L::Format("labelDiscountPercentage", {static_cast<int>(std::floor(promotion.Discount()))});
  c.BuyButtonText = promotion.PriceWithCurrency();
  return c;
}

// Sets no decoration sprite and no end time, so both keep the configuration's defaults.
SalesRoot::Configuration ShowSaleAsyncCommand::ConfigurationFor(const OfferModel& offer) const {
  SalesRoot::Configuration c;
  c.Type = SalesRoot::SalesType::Offer;
  c.HeaderText = L::Format("titleRewardOffer");
  c.SubHeaderText = L::Format("subtitleRewardOfferOnlyChance");
  if (_regularEvents) c.Rewards.emplace(offer.GetRewards(), *_regularEvents);
  c.RealPriceText = L::Format("labelRewardOfferInsteadOf", {offer.RealPriceWithCurrency()});
  c.DiscountText = L::Format("labelDiscountPercentage", {static_cast<int>(std::floor(offer.Properties().Discount))});
  c.BuyButtonText = offer.PriceWithCurrency();
  return c;
}

engine::RoutinePtr ShowSaleAsyncCommand::Run(std::shared_ptr<PromotionModel> promotion) {
  if (!promotion) return nullptr;
  return Show(PaymentFlow::Sale, ConfigurationFor(*promotion));
}

engine::RoutinePtr ShowSaleAsyncCommand::Run(std::shared_ptr<OfferModel> offer) {
  if (!offer) return nullptr;
  return Show(PaymentFlow::LevelUpOffer, ConfigurationFor(*offer));
}

engine::RoutinePtr ShowSaleAsyncCommand::Show(PaymentFlow flow, SalesRoot::Configuration configuration) {
  // The lambda captures nothing on purpose: its object is gone once this statement ends, while
  // parameters are kept in the coroutine's frame. Passing self this way keeps the command alive
  // until the routine finishes.
  return [](std::shared_ptr<ShowSaleAsyncCommand> self, PaymentFlow flow,
            SalesRoot::Configuration configuration) -> engine::Coroutine {
    // Tracked before loading, so an opening counts even when the scene gives no root.
    if (self->_paymentTrackingCalls) self->_paymentTrackingCalls->TrackOpen(flow);
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<SalesRoot>>();
    co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
    engine::Ref<SalesRoot> root = load->LoadedSceneRoot();
    if (!root) co_return;
    root->Configure(configuration);
    // The routine ends after this step, so its handle stays busy from loading until ShowModal
    // finishes.
    co_yield load->ShowModal(true);
  }(std::static_pointer_cast<ShowSaleAsyncCommand>(shared_from_this()), flow, std::move(configuration))
             .Share();
}

engine::RoutinePtr ShowSalesIntroAsyncCommand::Run(std::shared_ptr<PromotionModel> promotion) {
  if (!promotion) return nullptr;
  // The promotion travels as a shared pointer, because it is still read after the load.
  return [](std::shared_ptr<ShowSalesIntroAsyncCommand> self,
            std::shared_ptr<PromotionModel> promotion) -> engine::Coroutine {
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<SalesIntroRoot>>();
    co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
    engine::Ref<SalesIntroRoot> root = load->LoadedSceneRoot();
    if (!root) co_return;
    root->Configure({promotion->GetLocalizedTextByKey(PromotionConstants::TeaserTextKey).value_or(""),
                     promotion->GetSpriteByKey(PromotionConstants::ZevedImageKey)});
    co_yield load->ShowModal(true);
  }(std::static_pointer_cast<ShowSalesIntroAsyncCommand>(shared_from_this()), std::move(promotion))
             .Share();
}
