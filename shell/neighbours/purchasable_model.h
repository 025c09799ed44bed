#pragma once
// A package the game server made for this player (a level-up offer or a promotion), as the
// store buys it and its manager confirms it. Meta derives the two kinds.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/rewards_delta.h"

class IAPController;

class PurchasableModel {
 public:
  enum class PurchaseType : int { Promotion = 0, LevelUpOffer = 1 };
  virtual ~PurchasableModel() = default;

  virtual PurchaseType Type() const = 0;
  // The key of this package (promotions keep their bought and active marks under it).
  virtual std::string BuyIdentifier() const { return {}; }
  // The part of the full store package id behind its last ".".
  virtual std::string StorePackageIdentifier() const {
    std::string full = GetFullStorePackageIdentifier();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
  }
  virtual std::string PriceWithCurrency() const { return {}; }
  virtual std::string RealPriceWithCurrency() const { return {}; }
  virtual bool IsAvailable() const { return false; }
  virtual RewardsDelta GetRewards() const = 0;
  virtual std::string GetFullStorePackageIdentifier() const = 0;
  virtual std::int32_t GetPackageNumber() const { return 0; }
  virtual double GetPrice() const { return 0; }
  virtual double GetRealPrice() const { return 0; }

  std::shared_ptr<IAPController> InAppPurchaseController;
  std::shared_ptr<IAPModel> InAppModel;
};

// A store that keeps what an offer's purchase was started with (the IAPController meta
// derives); the purchase command starts offers through it when the store is one.
class PurchasableStore {
 public:
  virtual ~PurchasableStore() = default;
  virtual void PurchasePurchaseableProduct(std::shared_ptr<PurchasableModel> purchasable) = 0;
};

GAME_TYPE_NAME(PurchasableModel, "PurchasableModel")
