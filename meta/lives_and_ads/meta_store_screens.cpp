/*
 * Opens the coin shop, the gold shop or the lives screen as a modal and returns a routine that
 * lasts until it closes. Screens that would overlap are closed first, at the call itself and not
 * when the routine runs. A null result means that there is nothing to wait for.
 */
#include "meta/lives_and_ads/meta_store_screens.h"

#include "engine/core/coroutine.h"
#include "meta/lives_and_ads/get_lives_root.h"
#include "meta/shops/shop_roots.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/popups/popup_commands.h"
#include "shell/scenes/animated_scene_root.h"

namespace {

// Shared by both shops. The arguments are taken by value so that they survive the waits in the
// coroutine frame.
template <class Root>
engine::Coroutine RunShop(CommandFactory* factory, std::shared_ptr<PaymentTrackingCalls> tracking, PaymentFlow flow,
                          ResourceType currency) {
  auto load = factory->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  // A failed load ends here, so an opening is tracked only for a shop that really loaded.
  if (!root) co_return;
  if (tracking) tracking->TrackOpen(flow);
  // Filled before ShowModal, so the shop never appears without its offers.
  root->Configure(GetStoreConfigurationModel(currency));
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

}  // namespace

engine::RoutinePtr MetaStoreScreens::ShowShop(ResourceType currency) {
  if (!_commandFactory) return nullptr;
  if (!_iapController || !_iapController->StoreAvailable()) {
    _commandFactory->Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("label_store_unavailable"),
                                                                PopupType::ErrorCrying);
    return nullptr;
  }
  if (currency == ResourceType::Coins) {
    // Only the other currency's shop is closed, so the two are not open together.
    AnimatedSceneRoot::CloseAny<ShopGoldRoot>();
    return RunShop<ShopCoinsRoot>(_commandFactory, _paymentTrackingCalls, PaymentFlow::Coins,
                                  ResourceType::Coins)
        .Share();
  }
  AnimatedSceneRoot::CloseAny<ShopCoinsRoot>();
  return RunShop<ShopGoldRoot>(_commandFactory, _paymentTrackingCalls, PaymentFlow::Gold,
                               ResourceType::Gold)
      .Share();
}

engine::RoutinePtr MetaStoreScreens::ShowGetLives() {
  AnimatedSceneRoot::CloseAny<ShopCoinsRoot>();
  AnimatedSceneRoot::CloseAny<ShopGoldRoot>();
  if (!_commandFactory) return nullptr;
  return [](CommandFactory* factory) -> engine::Coroutine {
    auto load = factory->Get<LoadModalSceneCommand<GetLivesRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // Sets up texts, listeners and the timer loop before the screen becomes visible.
    root->Configure();
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(_commandFactory).Share();
}
