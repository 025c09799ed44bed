#pragma once
// What the economy's reward commands use of the meta features: the reward popups (declared
// beside their shell commands) and the sellers of packages. Meta implements them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/records/rewards_delta.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/types/regular_event_type.h"
#include "shell/types/reward_type.h"

// An offer or a promotion the store sells as one package.
class PurchasableModel {
 public:
  enum class PurchaseType : int { Promotion = 0, LevelUpOffer = 1 };
  virtual ~PurchasableModel() = default;
  virtual PurchaseType Type() const = 0;
  virtual std::string StorePackageId() const = 0;
  virtual RewardsDelta GetRewards() const = 0;
  virtual std::int32_t GetPackageNumber() const { return 0; }
};

// A store that keeps what an offer's purchase was started with (the IAPController meta
// derives); the purchase command starts offers through it when the store is one.
class PurchasableStore {
 public:
  virtual ~PurchasableStore() = default;
  virtual void PurchasePurchaseableProduct(std::shared_ptr<PurchasableModel> purchasable) = 0;
};

// The sellers of packages, as the purchase confirms them. Bound under these classes;
// meta derives the real ones. On their own there is nothing on sale.
class IOfferManager {
 public:
  virtual ~IOfferManager() = default;
  virtual std::shared_ptr<PurchasableModel> CurrentOffer() const { return nullptr; }
  virtual void ConfirmOffer(const std::shared_ptr<PurchasableModel>& /*offer*/) {}
};
class IPromotionPurchases {
 public:
  virtual ~IPromotionPurchases() = default;
  virtual std::shared_ptr<PurchasableModel> CurrentPromotion() const { return nullptr; }
  virtual void ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>& /*promotion*/) {}
};

GAME_TYPE_NAME(PurchasableModel, "PurchasableModel")
GAME_TYPE_NAME(IOfferManager, "IOfferManager")
GAME_TYPE_NAME(IPromotionPurchases, "IPromotionPurchases")
