#pragma once
// The store purchase flow: sets the store up once with the catalogue's consumable
// products, starts purchases, keeps an offer's purchase in the pending-purchase cache
// until it is consumed, and signals success and failure. A purchase is completed once
// its grant is saved: the transaction is recorded as granted, then consumed, its
// revenue reported and the payment flow cleared. A purchase the store reports while no
// purchase command waits (left from an earlier run) is granted here from its configured
// product (an offer from its pending entry); one already granted is only consumed.
#include <map>
#include <memory>
#include <string>

#include "economy/neighbours/meta_services.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "meta/store/pending_purchase_cache.h"
#include "meta/store/store_iap_model.h"
#include "sdk/store/store.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/tracking_and_social_services.h"

class StoreIAPController : public IAPController,
                           public PurchasableStore,
                           public sdk::IStoreListener,
                           public Injection::Injectable {
 public:
  StoreIAPController(std::shared_ptr<StoreIAPModel> model, std::shared_ptr<sdk::IStore> store);
  ~StoreIAPController() override;

  void Initialize() override;
  bool StoreAvailable() const override { return _initialized && _model && _model->IsSetup(); }
  bool IsStorePurchasing() const override { return _isStorePurchasing; }
  void PurchaseProduct(const std::string& storeProductId) override;
  void PurchasePurchaseableProduct(const std::string& storePackageId) override;
  void PurchasePurchaseableProduct(std::shared_ptr<PurchasableModel> purchasable) override;
  void OnPurchaseFailed(const std::string& storeProductId);
  void ConsumeProduct(const std::string& storeProductId) override;
  void OnPurchaseGranted(const std::string& storeProductId) override;
  void Reset() override;
  // A purchase made through the social network's payments.
  void ProcessFacebookPurchase(const std::string& productId, std::shared_ptr<PurchasableModel> purchasable);

  // The store's listener.
  void OnInitializeFailed(sdk::InitializationFailureReason reason) override;
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEvent& purchase) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) override;
  void OnInitialized(const std::vector<sdk::StoreProduct>& products) override;

  const std::shared_ptr<sdk::IStore>& store() const { return _store; }
  const PendingPurchaseCache* pendingPurchaseCache() const { return _pendingPurchaseCache.get(); }
  const GrantedStoreTransactions* grantedTransactions() const { return _granted.get(); }

 private:
  void StartPurchase(const std::string& storeProductId, const std::shared_ptr<PurchasableModel>& purchasable);
  void GrantUnattended(const std::string& storeProductId);

  bool _isStorePurchasing = false;
  std::shared_ptr<StoreIAPModel> _model;
  std::shared_ptr<sdk::IStore> _store;
  bool _initialized = false;
  bool _setupOnce = false;
  std::unique_ptr<PendingPurchaseCache> _pendingPurchaseCache;
  std::unique_ptr<GrantedStoreTransactions> _granted;
  // Reported, not yet consumed: store product id to its transaction.
  std::map<std::string, std::string> _reported;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  std::shared_ptr<IAdjustService> _adjustService;
  GAME_INJECT(Injection::Injectable, _commandFactory, _mainPlayer, _paymentTrackingCalls, _adjustService)
};
