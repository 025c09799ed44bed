#pragma once
// Services the launcher makes itself and keeps across soft restarts, held by the
// persistent holder. Bindings and the holder are keyed by these classes; telemetry, meta
// and the economy derive the real ones. On their own they do nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"

// Analytics start-up and the launch time measurement.
class TrackingService {
 public:
  virtual ~TrackingService() = default;
  virtual void SetupLaunchPerformanceTracker() {}
  virtual void Initialize() {}
  virtual void OnApplicationReady() {}
  // Stops the launch measurement, when one runs, and tracks it.
  virtual void OnLaunchFinished() {}
  virtual void Reset() {}
  // "ltp": the legal popups' actions ("0" shown, "1" confirmed or accepted, "2" declined).
  virtual void TrackGdprPopup(const std::string& /*action*/) {}
  virtual void TrackAdsPopup(const std::string& /*action*/) {}
};

// The store's view of a product: its localized texts and price.
struct Product {
  std::string productId;
  std::string title;
  std::string description;
  float priceAmount = 0;
  std::string currencyCode;
  std::string priceText;
};

// A product the game sells: coins, gold, or an offer's package.
struct ConfiguredProduct {
  enum class ProductType : int { Coins = 0, Gold = 1, Offer = 2 };
  ProductType Type = ProductType::Coins;
  std::int64_t Quantity = 0;
  std::string Id;
  std::string StoreProductId;
  std::int32_t Discount = 0;
  bool BestBuy = false;
  // Currency code in capitals to a price ("." as the decimal point); the browser build's.
  std::map<std::string, std::string> LocalCurrency;
  // What the store offers for StoreProductId; none while it offers nothing.
  std::optional<Product> StoreProduct;
};

// The store's product model.
class IAPModel {
 public:
  virtual ~IAPModel() = default;
  // The store's products have been merged in.
  virtual bool IsSetup() const { return false; }
  // The first configured product with that id; none when there is none.
  virtual std::optional<ConfiguredProduct> GetConfiguredProduct(const std::string& /*id*/) const { return std::nullopt; }
  // The first configured product with that store id; none when there is none.
  virtual std::optional<ConfiguredProduct> GetConfiguredProductFromStoreProductId(const std::string& /*id*/) const {
    return std::nullopt;
  }
  // The configured products the store offers, in list order.
  virtual std::vector<ConfiguredProduct> AvailableStoreProducts() const { return {}; }
};

// Refills lives on the process-wide runner while a next-life time is set.
class LifeRefillManager {
 public:
  virtual ~LifeRefillManager() = default;
  virtual void Initialize() {}
  virtual void Reset() {}
};

// The attribution SDK as the game reaches it: started once, then plain events by token
// and the revenue of completed purchases.
class IAdjustService {
 public:
  virtual ~IAdjustService() = default;
  virtual void Initialize() = 0;
  virtual void Track(const std::string& eventToken) = 0;
  // The store's price of the product and its ISO currency code.
  virtual void TrackPurchase(double amount, const std::string& currencyCode) = 0;
};

GAME_TYPE_NAME(TrackingService, "TrackingService")
GAME_TYPE_NAME(IAPModel, "IAPModel")
GAME_TYPE_NAME(LifeRefillManager, "LifeRefillManager")
GAME_TYPE_NAME(IAdjustService, "IAdjustService")
