#pragma once
// The store purchases. Made by the launcher and kept across restarts; meta derives the
// store implementation. On its own it never purchases: every purchase fails at once.
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/launcher_services.h"

class IAPController {
 public:
  virtual ~IAPController() = default;
  virtual void Initialize() {}
  virtual void Reset() {}
  // From the start of a store purchase until it is processed, consumed or fails.
  virtual bool IsStorePurchasing() const { return false; }
  // The store has reported its set-up and the product model is set up: only then may
  // purchases start.
  virtual bool StoreAvailable() const { return false; }
  // Marks a store purchase as running, records it as pending and asks the store to start it
  // (a product by its store id, or an offer's or promotion's store package).
  virtual void PurchaseProduct(const std::string& /*storeProductId*/) { ProductStorePurchaseFailed.Dispatch(); }
  virtual void PurchasePurchaseableProduct(const std::string& storePackageId) { PurchaseProduct(storePackageId); }
  // Confirms a reported purchase with the store and forgets its pending entry.
  virtual void ConsumeProduct(const std::string& /*storeProductId*/) {}
  // The purchase's grant has been applied and the player saved: the purchase is
  // completed (consumed, its revenue reported, the payment flow cleared).
  virtual void OnPurchaseGranted(const std::string& /*storeProductId*/) {}

  Signal<std::vector<ConfiguredProduct>> productsLoadedSignal;
  Signal<> ProductConsumedSignal;
  // With the store product id, once the store confirmed the purchase.
  Signal<std::string> ProductStorePurchaseSuccess;
  // On failure or cancellation.
  Signal<> ProductStorePurchaseFailed;
};

GAME_TYPE_NAME(IAPController, "IAPController")
