#pragma once
// What the economy's reward commands use of the meta features: the reward popups and the
// live event records. Meta implements them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/records/rewards_delta.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/types/regular_event_type.h"
#include "shell/types/reward_type.h"

// Bound under this class; on its own it shows nothing and ends at once.
class RewardPopups {
 public:
  virtual ~RewardPopups() = default;
  // Ends when the popup is dismissed; null when none is shown.
  virtual std::shared_ptr<engine::RoutineHandle> ShowRewardPopup(const std::string& /*header*/,
                                                                 const std::string& /*subheader*/,
                                                                 const std::map<RewardType, int>& /*rewards*/,
                                                                 bool /*playIntroSound*/, bool /*playOutroSound*/) {
    return nullptr;
  }
  virtual std::shared_ptr<engine::RoutineHandle> ShowSalesRewardPopup(const std::string& header,
                                                                      const std::string& subheader,
                                                                      const std::map<RewardType, int>& rewards,
                                                                      bool playIntroSound, bool playOutroSound) {
    return ShowRewardPopup(header, subheader, rewards, playIntroSound, playOutroSound);
  }
};

// An offer or a promotion the store sells as one package.
class PurchasableModel {
 public:
  enum class PurchaseType : int { Promotion = 0, LevelUpOffer = 1 };
  virtual ~PurchasableModel() = default;
  virtual PurchaseType Type() const = 0;
  virtual std::string StorePackageId() const = 0;
  virtual RewardsDelta GetRewards() const = 0;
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

GAME_TYPE_NAME(RewardPopups, "RewardPopups")
GAME_TYPE_NAME(PurchasableModel, "PurchasableModel")
GAME_TYPE_NAME(IOfferManager, "IOfferManager")
GAME_TYPE_NAME(IPromotionPurchases, "IPromotionPurchases")
