/*
 * Carries a store purchase from the loading screen to the reward popup and turns the bought
 * product into resources. The purchase command starts the store, waits until a callback sets the
 * result, and on success passes the product to the grant command. The grant changes the player
 * during the call and returns just the popup as a routine, which leaves room to save the player
 * and confirm the purchase before the popup shows. The stored result isn't cleared between runs,
 * so each purchase needs a fresh command.
 */
#include "economy/commands/iap_commands.h"

#include "economy/player/reward_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/loading/loading_root.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"

SalesRewards::SalesRewards(const ::RewardsDelta& d, const IRegularEventsModel& events) : RewardsDelta(d) {
  auto add = [&](const RewardsDelta::Amount& amount, RewardType kind) {
    if (amount) Rewards.emplace_back(kind, *amount);
  };
  // Either of the two events is enough for the enhanced hole, while colour and cube depend on one
  // event each. With just the SuperNova event running, a black hole amount of 2 becomes the row
  // EnhancedHole 2.
  const bool empoweredHole = events.IsEventActive(RegularEventType::EmpoweredHoleBinary) ||
                             events.IsEventActive(RegularEventType::EmpoweredHoleSuperNova);
  // The order of these calls is the order in which an offer's rows are granted and first listed in
  // the popup.
  add(d.LivesDelta, RewardType::Lives);
  add(d.GoldDelta, RewardType::Gold);
  add(d.CoinsDelta, RewardType::Coins);
  add(d.BombBoostsDelta, RewardType::Bomb);
  add(d.TimeBoostsDelta, RewardType::Time);
  add(d.ColorBoostsDelta,
      events.IsEventActive(RegularEventType::EmpoweredColor) ? RewardType::EnhancedColor : RewardType::Color);
  add(d.BlackHoleBoostsDelta, empoweredHole ? RewardType::EnhancedHole : RewardType::Hole);
  add(d.SuperCubeBoostsDelta,
      events.IsEventActive(RegularEventType::EmpoweredCube) ? RewardType::EnhancedSort : RewardType::Sort);
  add(d.WoodSpinDelta, RewardType::WoodSpin);
  add(d.DiamondSpinDelta, RewardType::DiamondSpin);
  add(d.UnlimitedSecondsLife, RewardType::UnlimitedLife);
  add(d.UnlimitedSecondsBomb, RewardType::UnlimitedBomb);
  add(d.UnlimitedSecondsTime, RewardType::UnlimitedTime);
  add(d.UnlimitedSecondsColor, RewardType::UnlimitedColor);
  add(d.UnlimitedSecondsBlackHole, RewardType::UnlimitedHole);
  add(d.UnlimitedSecondsSuperCube, RewardType::UnlimitedSort);
}

namespace {
// A kind listed twice shows once, where it first came, with the sum.
void AddShown(RewardList& shown, RewardType kind, std::int32_t amount) {
  // Adding Gold 20 to the list Gold 50, Bomb 1 gives Gold 70, Bomb 1; the position doesn't change.
  for (auto& [k, a] : shown)
    if (k == kind) {
      a += amount;
      return;
    }
  shown.emplace_back(kind, amount);
}
}  // namespace

// This is a plain function that returns a coroutine, so the resources are granted before the
// caller gets the routine, even if it never runs it. Both exceptions thrown here come before the
// first transaction.
engine::RoutinePtr GrantIapItemCommand::Run(const ConfiguredProduct& product,
                                            std::shared_ptr<PurchasableModel> purchasable) {
  RewardList shown;
  std::string header, subheader;
  if (product.Type == ConfiguredProduct::ProductType::Offer) {
    // An offer is granted only with the package the purchase was started with.
    if (!purchasable) throw engine::ArgumentNullException("purchasableModel");
    // The events are looked up now, so whether a boost is enhanced depends on what runs at the
    // time of the grant, not when the purchase began.
    SalesRewards rows(purchasable->GetRewards(), *_regularEventsModel);
    for (const auto& [kind, amount] : rows.Rewards) {
      UpdateResourcesAfterIapTransaction grant(kind, amount);
      _mainPlayer->ExecuteTransaction(grant);
      AddShown(shown, kind, amount);
      ZynDebug::Log("[IAP] Offer - Apply resource: " + std::string(engine::EnumName(kind)) + " -> #" +
                    std::to_string(amount));
    }
    // The managers confirm whatever offer or promotion is current at this point, after the rows
    // have been granted.
    if (purchasable->Type() == PurchasableModel::PurchaseType::LevelUpOffer)
      _offerManager->ConfirmOffer(_offerManager->CurrentOffer());
    else
      _promotionManager->ConfirmPromotionPurchase(_promotionManager->CurrentPromotion());
  } else if (product.Type == ConfiguredProduct::ProductType::Gold ||
             product.Type == ConfiguredProduct::ProductType::Coins) {
    RewardType kind = product.Type == ConfiguredProduct::ProductType::Gold ? RewardType::Gold : RewardType::Coins;
    UpdateResourcesAfterIapTransaction grant(kind, product.Quantity);
    _mainPlayer->ExecuteTransaction(grant);
    // Just the number for the popup is cut to 32 bits; the transaction above was handed the full
    // quantity. A quantity of 3000000000 would show as 2147483647.
    const auto amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(product.Quantity, INT32_MIN, INT32_MAX));
    shown.emplace_back(kind, amount);
    std::string key = kind == RewardType::Gold ? "income_gold" : "income_coins";
    // From 2 upwards the plural text is used: 1 gold takes "income_gold", 100 gold takes
    // "income_gold_pl".
    subheader = L::Format(product.Quantity >= 2 ? key + "_pl" : key, {amount});
    header = L::Format("income_got");
  } else {
    throw engine::NotSupportedException("Undefined outcome for given ads reward: " +
                                        std::to_string(static_cast<int>(product.Type)));
  }
  return [](std::shared_ptr<RewardPopups> popups, std::string header, std::string subheader,
            RewardList shown) -> engine::Coroutine {
    // Without a popup service the routine ends at once, and the grant already made stands.
    if (!popups) co_return;
    if (auto popup = popups->ShowSalesRewardPopup(header, subheader, shown, true, true)) co_yield popup;
  }(_rewardPopups, std::move(header), std::move(subheader), std::move(shown))
             .Share();
}

void PerformIapPurchaseAsyncCommand::OnStorePurchaseSuccess(const std::string& storeProductId) {
  // The waiting loop in Run looks at storeResult_ alone, so the product id is put in place first.
  purchasedProductId_ = storeProductId;
  storeResult_ = StoreResult::Succeeded;
}

void PerformIapPurchaseAsyncCommand::OnStorePurchaseFailed() { storeResult_ = StoreResult::Failed; }

std::shared_ptr<engine::RoutineHandle> PerformIapPurchaseAsyncCommand::ExecuteAsync(const std::string& storeProductId) {
  // The bare this is valid here because Run's coroutine holds a shared pointer to the command for
  // as long as it holds this action.
  return StartCoroutine(Run([this, storeProductId] { _iapController->PurchaseProduct(storeProductId); }));
}

std::shared_ptr<engine::RoutineHandle> PerformIapPurchaseAsyncCommand::ExecuteAsync(
    std::shared_ptr<PurchasableModel> purchasable) {
  purchasable_ = std::move(purchasable);
  return StartCoroutine(Run([this] {
    // A missing package takes the ordinary failure path, so Run still closes the loading screen. A
    // controller that is also a PurchasableStore gets the whole package, any other one just the
    // store identifier.
    if (!purchasable_) OnStorePurchaseFailed();
    else if (auto* store = dynamic_cast<PurchasableStore*>(_iapController.get()))
      store->PurchasePurchaseableProduct(purchasable_);
    else _iapController->PurchasePurchaseableProduct(purchasable_->StorePackageIdentifier());
  }));
}

engine::RoutinePtr PerformIapPurchaseAsyncCommand::Run(std::function<void()> purchaseAction) {
  return [](std::shared_ptr<PerformIapPurchaseAsyncCommand> self, std::function<void()> purchase) -> engine::Coroutine {
    auto loading = self->commandFactory()->Get<LoadLoadingAsyncCommand>();
    co_yield loading->Run(true);
    PerformIapPurchaseAsyncCommand* raw = self.get();
    Callback<std::string> success = Callback<std::string>::Bound(
        raw, &PerformIapPurchaseAsyncCommand::OnStorePurchaseSuccess,
        [raw](std::string id) { raw->OnStorePurchaseSuccess(id); });
    Callback<> failed = Callback<>::Bound(raw, &PerformIapPurchaseAsyncCommand::OnStorePurchaseFailed,
                                          [raw] { raw->OnStorePurchaseFailed(); });
    // Both listeners must be in place before the purchase starts: an answer given inside
    // purchase() would otherwise be missed and the loop below would never end.
    self->_iapController->ProductStorePurchaseSuccess.AddListenerOnce(success);
    self->_iapController->ProductStorePurchaseFailed.AddListenerOnce(failed);
    purchase();
    // No time limit: the store always answers (its stand-in at once).
    while (!self->storeResult_) co_yield nullptr;
    // One answer uses up at most its own listener. The other would stay attached with a raw
    // pointer to a command that may be gone, so both are removed.
    self->_iapController->ProductStorePurchaseSuccess.RemoveListener(success);
    self->_iapController->ProductStorePurchaseFailed.RemoveListener(failed);
    if (*self->storeResult_ == StoreResult::Succeeded) {
      auto product = self->_iapModel->GetConfiguredProductFromStoreProductId(self->purchasedProductId_);
      if (product) {
        // The grant is applied by Run; the purchase is completed once it is saved.
        engine::RoutinePtr popup = self->commandFactory()->Get<GrantIapItemCommand>()->Run(*product, self->purchasable_);
        // Confirming before the save has succeeded could lose paid goods if the game stopped in
        // between.
        if (self->_mainPlayer->SaveNow())
          self->_iapController->OnPurchaseGranted(self->purchasedProductId_);
        else
          ZynDebug::LogWarning("", "[IAP] Grant not saved; the purchase stays pending: " + self->purchasedProductId_);
        co_yield popup;
      } else {
        ZynDebug::LogWarning("", "[IAP] No configured product for " + self->purchasedProductId_);
      }
    } else {
      // The result has two values and can't tell a cancelled purchase from another failure, so
      // each failure is tracked as cancelled and shows the same popup, which isn't waited for.
      self->_paymentTracking->TrackCancelled();
      self->commandFactory()->Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("labelRewardOfferFailed"),
                                                                        PopupType::ErrorCrying);
    }
    // Success, an unknown product and a failure all come through here. After a success that is
    // once the reward popup has ended, so the loading screen stays up until then.
    if (loading->loadingRoot()) loading->loadingRoot()->Dismiss();
  }(std::static_pointer_cast<PerformIapPurchaseAsyncCommand>(shared_from_this()), std::move(purchaseAction))
             .Share();
}
