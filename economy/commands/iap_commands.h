#pragma once
// A store purchase under the purchase loading screen, and the grant of what was bought.
// The grant follows the store's confirmation; nothing here checks a receipt with the
// game server.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/neighbours/meta_services.h"
#include "economy/neighbours/telemetry_calls.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"

// The reward rows of a package: one per set amount, in the record's order; colour, black
// hole and super cube as their enhanced kinds while the matching empowered event runs.
struct SalesRewards {
  SalesRewards(const RewardsDelta& rewards, const IRegularEventsModel& events);
  ::RewardsDelta RewardsDelta;
  std::vector<std::pair<RewardType, int>> Rewards;
};

class GrantIapItemCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const ConfiguredProduct& product,
                                                      std::shared_ptr<PurchasableModel> purchasable) {
    return StartCoroutine(Run(product, std::move(purchasable)));
  }
  // Grants now; the routine is the reward popup.
  engine::RoutinePtr Run(const ConfiguredProduct& product, std::shared_ptr<PurchasableModel> purchasable);

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<IOfferManager> _offerManager;
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _regularEventsModel, _promotionManager, _offerManager, _rewardPopups)
};

class PerformIapPurchaseAsyncCommand : public BaseAsyncCommand {
 public:
  enum class StoreResult : int { Failed = 0, Succeeded = 1 };

  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& storeProductId);
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<PurchasableModel> purchasable);
  void OnStorePurchaseSuccess(const std::string& storeProductId);
  void OnStorePurchaseFailed();

 private:
  engine::RoutinePtr Run(std::function<void()> purchaseAction);

  std::optional<StoreResult> storeResult_;
  std::string purchasedProductId_;
  std::shared_ptr<PurchasableModel> purchasable_;

  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<IAPModel> _iapModel;
  std::shared_ptr<PaymentTrackingCalls> _paymentTracking;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _iapController, _iapModel, _paymentTracking, _mainPlayer)
};

GAME_TYPE_NAME(GrantIapItemCommand, "GrantIapItemCommand")
GAME_TYPE_NAME(PerformIapPurchaseAsyncCommand, "PerformIapPurchaseAsyncCommand")
