/*
 * Drives a store purchase from start to consumption, through the store's callbacks and its own
 * signals. A purchase starts in StartPurchase, comes back in ProcessPurchase and is closed by
 * OnPurchaseGranted, which GrantUnattended calls itself when no listener took the purchase.
 * _reported links these steps: it holds a product's transaction id until ConsumeProduct. The
 * transaction is recorded before the store is told, so a failure to record leaves the purchase
 * pending.
 */
#include "meta/store/store_iap_controller.h"

#include <exception>

#include "economy/commands/iap_commands.h"
#include "foundation/logging/zyn_debug.h"

namespace {
// An offer bought in an earlier run, as its pending entry kept it.
class PendingPurchasable final : public PurchasableModel {
 public:
  PendingPurchasable(std::string id, PendingPurchase pending) : id_(std::move(id)), pending_(std::move(pending)) {}
  PurchaseType Type() const override { return PurchaseType::Promotion; }
  std::string GetFullStorePackageIdentifier() const override { return id_; }
  RewardsDelta GetRewards() const override { return pending_.Rewards(); }
  std::int32_t GetPackageNumber() const override { return pending_.PackageNumber(); }

 private:
  std::string id_;
  PendingPurchase pending_;
};
}  // namespace

StoreIAPController::StoreIAPController(std::shared_ptr<StoreIAPModel> model, std::shared_ptr<sdk::IStore> store)
    : _model(std::move(model)), _store(std::move(store)) {}

// The store is given a raw pointer to this listener in Initialize, so it must let go before the
// object is gone.
StoreIAPController::~StoreIAPController() {
  if (_store) _store->Detach();
}

void StoreIAPController::Initialize() {
  if (_setupOnce) return;
  // Set before any work, so a later call does not repeat a setup that failed.
  _setupOnce = true;
  // Both records are loaded before the store starts, because it may report an old purchase once it
  // is initialized.
  _pendingPurchaseCache = PendingPurchaseCache::LoadOrCreate();
  _granted = GrantedStoreTransactions::LoadOrCreate();
  if (!_model || !_store) return;
  _model->SetIsSetup(false);
  try {
    _model->LoadProductsFromConfig();
  } catch (const std::exception& error) {
    ZynDebug::LogError("IAP", error.what());
    return;
  }
  _store->Initialize(this, _model->StoreIds());
}

void StoreIAPController::OnInitialized(const std::vector<sdk::StoreProduct>& products) {
  _model->OnInitialized(products);
  ZynDebug::Log("[IAP] Avaiable products");
  for (const auto& product : _model->AvailableStoreProducts())
    ZynDebug::Log("[IAP] id: " + product.StoreProductId + " title: " + product.StoreProduct->title +
                  " cost: " + product.StoreProduct->priceText);
  auto unavailable = _model->UnavailableStoreProducts();
  if (!unavailable.empty()) {
    ZynDebug::LogWarning("", "[IAP] Unvaiable products");
    for (const auto& product : unavailable) ZynDebug::LogWarning("", "[IAP] id: " + product.StoreProductId);
  }
  ZynDebug::Log("[IAP] Init complete");
  // Both flags are set before the dispatch, so listeners already find StoreAvailable true.
  _model->SetIsSetup(true);
  _initialized = true;
  productsLoadedSignal.Dispatch(_model->AvailableStoreProducts());
}

void StoreIAPController::OnInitializeFailed(sdk::InitializationFailureReason reason) {
  // Not retried during the run: the store stays unavailable.
  ZynDebug::LogWarning("", std::string("[IAP] Initialize not finished error: ") + sdk::ReasonName(reason));
}

void StoreIAPController::StartPurchase(const std::string& id, const std::shared_ptr<PurchasableModel>& purchasable) {
  _isStorePurchasing = true;
  if (!_pendingPurchaseCache) _pendingPurchaseCache = PendingPurchaseCache::LoadOrCreate();
  // Saved before the store is asked: if the run ends in between, a later run still knows the
  // offer's rewards.
  _pendingPurchaseCache->AddAndSave(id, purchasable);
  if (_store) _store->InitiatePurchase(id);
  else OnPurchaseFailed(id);
}

void StoreIAPController::PurchaseProduct(const std::string& id) { StartPurchase(id, nullptr); }

void StoreIAPController::PurchasePurchaseableProduct(const std::string& id) { StartPurchase(id, nullptr); }

void StoreIAPController::PurchasePurchaseableProduct(std::shared_ptr<PurchasableModel> purchasable) {
  // The failure is signalled with an empty id, so that listeners still hear of it.
  if (!purchasable) return OnPurchaseFailed(std::string());
  StartPurchase(purchasable->StorePackageIdentifier(), purchasable);
}

sdk::PurchaseProcessingResult StoreIAPController::ProcessPurchase(const sdk::PurchaseEvent& purchase) {
  const std::string& id = purchase.product.id;
  ZynDebug::Log("[IAP] Processing Transaction: " + purchase.transactionId);
  if (!_granted) _granted = GrantedStoreTransactions::LoadOrCreate();
  if (_granted->Contains(purchase.transactionId)) {
    // Granted before the last run ended; only its confirmation was missing.
    ZynDebug::Log("[IAP] Transaction granted before, confirming: " + purchase.transactionId);
    if (_pendingPurchaseCache) _pendingPurchaseCache->RemoveAndSave(id);
    _isStorePurchasing = false;
    return sdk::PurchaseProcessingResult::Complete;
  }
  // Stored before the dispatch, because a listener may call OnPurchaseGranted at once, and that
  // needs the transaction.
  _reported[id] = purchase.transactionId;
  // Read before the dispatch, since a listener may remove itself while handling the signal and
  // would then seem never to have waited.
  const bool awaited = ProductStorePurchaseSuccess.HasListener();
  ProductStorePurchaseSuccess.Dispatch(id);
  _isStorePurchasing = false;
  if (!awaited) GrantUnattended(id);
  return sdk::PurchaseProcessingResult::Pending;
}

void StoreIAPController::GrantUnattended(const std::string& id) {
  auto product = _model ? _model->GetConfiguredProductFromStoreProductId(id) : std::nullopt;
  if (!product || !_commandFactory) {
    ZynDebug::LogWarning("", "[IAP] No configured product for " + id + "; the purchase stays with the store");
    return;
  }
  std::shared_ptr<PurchasableModel> purchasable;
  // Coins and gold are granted from the configured product, with a null purchasable. An offer's
  // rewards are taken from its pending entry, so without one nothing is granted.
  if (product->Type == ConfiguredProduct::ProductType::Offer) {
    auto pending = _pendingPurchaseCache ? _pendingPurchaseCache->Get(id) : std::nullopt;
    if (!pending) {
      ZynDebug::LogWarning("", "[IAP] No pending entry for the offer " + id + "; the purchase stays with the store");
      return;
    }
    purchasable = std::make_shared<PendingPurchasable>(id, *pending);
  }
  ZynDebug::Log("[IAP] Granting a purchase nobody waited for: " + id);
  try {
    _commandFactory->Get<GrantIapItemCommand>()->ExecuteAsync(*product, purchasable);
  } catch (const std::exception& error) {
    ZynDebug::LogError("IAP", std::string("grant failed: ") + error.what());
    return;
  }
  // An unsaved grant must not be consumed: the store would close the purchase while the goods
  // could still be lost on exit.
  if (_mainPlayer && !_mainPlayer->SaveNow()) {
    ZynDebug::LogWarning("", "[IAP] Grant not saved; the purchase stays pending: " + id);
    return;
  }
  OnPurchaseGranted(id);
}

void StoreIAPController::OnPurchaseGranted(const std::string& id) {
  // Purchases that did not come through ProcessPurchase, such as those of ProcessFacebookPurchase,
  // have no transaction here and skip the record.
  auto reported = _reported.find(id);
  if (reported != _reported.end()) {
    if (!_granted) _granted = GrantedStoreTransactions::LoadOrCreate();
    if (!_granted->AddAndSave(reported->second)) {
      // Unrecorded, a confirmed purchase could be granted again: it stays with the store.
      ZynDebug::LogWarning("", "[IAP] Grant record not saved; the purchase stays pending: " + id);
      return;
    }
  }
  auto product = _model ? _model->GetConfiguredProductFromStoreProductId(id) : std::nullopt;
  ConsumeProduct(id);
  // Revenue needs the price and currency the store reported, so a product without store data is
  // consumed but not tracked.
  if (_adjustService && product && product->StoreProduct)
    _adjustService->TrackPurchase(static_cast<double>(product->StoreProduct->priceAmount),
                                  product->StoreProduct->currencyCode);
  if (_paymentTrackingCalls) _paymentTrackingCalls->SetCurrentPaymentFlow(std::nullopt);
}

void StoreIAPController::OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) {
  ZynDebug::Log(std::string("[IAP] store failure: ") + sdk::ReasonName(reason));
  OnPurchaseFailed(product.id);
}

// The store's failure callback, a missing store and a null purchasable all end here. The pending
// entry goes before the signal, so listeners no longer find it.
void StoreIAPController::OnPurchaseFailed(const std::string& id) {
  ZynDebug::Log("[IAP] purchase failed " + id);
  if (_pendingPurchaseCache) _pendingPurchaseCache->RemoveAndSave(id);
  ProductStorePurchaseFailed.Dispatch();
  _isStorePurchasing = false;
}

// Ends a purchase for good: confirmed with the store, it no longer needs its entry or its
// transaction. Nothing here checks that the goods were granted; callers must have seen to that.
void StoreIAPController::ConsumeProduct(const std::string& id) {
  if (_store) _store->ConfirmPendingPurchase(id);
  if (_pendingPurchaseCache) _pendingPurchaseCache->RemoveAndSave(id);
  _reported.erase(id);
  ProductConsumedSignal.Dispatch();
  _isStorePurchasing = false;
}

// Until a new success listener is added, ProcessPurchase treats each new purchase as unattended
// and grants it itself.
void StoreIAPController::Reset() {
  ProductStorePurchaseSuccess.RemoveAllListeners();
  ProductStorePurchaseFailed.RemoveAllListeners();
}

void StoreIAPController::ProcessFacebookPurchase(const std::string& productId,
                                                 std::shared_ptr<PurchasableModel> /*purchasable*/) {
  ProductStorePurchaseSuccess.Dispatch(productId);
}
