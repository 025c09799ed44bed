#pragma once
// The store purchases. Made by the launcher and kept across restarts; meta derives the
// store implementation. On its own it never purchases: every purchase fails at once.
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

class IAPController {
 public:
  virtual ~IAPController() = default;
  virtual void Initialize() {}
  virtual void Reset() {}
  // From the start of a store purchase until it is processed, consumed or fails.
  virtual bool IsStorePurchasing() const { return false; }
  // Marks a store purchase as running, records it as pending and asks the store to start it
  // (a product by its store id, or an offer's or promotion's store package).
  virtual void PurchaseProduct(const std::string& /*storeProductId*/) { ProductStorePurchaseFailed.Dispatch(); }
  virtual void PurchasePurchaseableProduct(const std::string& storePackageId) { PurchaseProduct(storePackageId); }
  // With the store product id, once the store confirmed the purchase.
  Signal<std::string> ProductStorePurchaseSuccess;
  // On failure or cancellation.
  Signal<> ProductStorePurchaseFailed;
};

GAME_TYPE_NAME(IAPController, "IAPController")
