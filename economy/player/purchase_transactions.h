/*
 * Holds the player-model changes tied to spending and purchases. Constructors record their
 * arguments, and the paying-user one also converts its stamp; the model itself changes only in
 * Execute. Members named in GAME_INJECT are filled after construction, so a constructor must not
 * use them.
 */
#pragma once
// Paying for boosts, lives and missions, the purchase answers, and the paying-user facts.
// "Requires" means the caller tests HasEnough first; a refused subtraction is logged by the
// resource and the rest still runs.
#include <cstdint>
#include <memory>
#include <optional>

#include "economy/player/main_player_model_transaction.h"
#include "economy/records/purchase_game_states.h"
#include "engine/runtime/date_time.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"

// Buys one unit; price and currency come from the injected configuration at execution, not from
// the caller.
class BuyBoostTransaction : public MainPlayerModelTransaction {
 public:
  explicit BuyBoostTransaction(BoostBaseType boost) : boost_(boost) {}
  void Execute(MainPlayer& player) override;

 private:
  BoostBaseType boost_;
  std::shared_ptr<IBoostConfigurations> _boostConfigurations;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(MainPlayerModelTransaction, _boostConfigurations, _missionsManager)
};

class BuyLifeTransaction : public MainPlayerModelTransaction {
 public:
  // cashSpent is the price of the whole batch, not of one life: 5 lives for 100 coins in all are
  // passed as 100 and 5.
  BuyLifeTransaction(ResourceType resource, std::int32_t cashSpent, std::int32_t amountBought)
      : resource_(resource), cashSpent_(cashSpent), amountBought_(amountBought) {}
  void Execute(MainPlayer& player) override;

 private:
  ResourceType resource_;
  std::int32_t cashSpent_;
  std::int32_t amountBought_;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(MainPlayerModelTransaction, _missionsManager)
};

// Execute takes the gold and does nothing to the mission itself.
class CompleteMissionByPayingTransaction : public MainPlayerModelTransaction {
 public:
  explicit CompleteMissionByPayingTransaction(std::int32_t gold) : gold_(gold) {}
  void Execute(MainPlayer& player) override;

 private:
  std::int32_t gold_;
};

// Takes the coins and counts them as mission progress for spending; the mission is not swapped
// here.
class ReplaceMissionPayingTransaction : public MainPlayerModelTransaction {
 public:
  explicit ReplaceMissionPayingTransaction(std::int32_t coins) : coins_(coins) {}
  void Execute(MainPlayer& player) override;

 private:
  std::int32_t coins_;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(MainPlayerModelTransaction, _missionsManager)
};

// The state holds full stock counts, not differences, so executing it discards the local counts of
// the five boosts.
class UpdateBoostsAfterPurchaseTransaction : public MainPlayerModelTransaction {
 public:
  explicit UpdateBoostsAfterPurchaseTransaction(BuyBoostGameState state) : state_(state) {}
  void Execute(MainPlayer& player) override;

 private:
  BuyBoostGameState state_;
};

// Overwrites lives and gold only; coins keep their local amount.
class UpdateLivesAfterPurchaseTransaction : public MainPlayerModelTransaction {
 public:
  explicit UpdateLivesAfterPurchaseTransaction(BuyLifeGameState state) : state_(state) {}
  void Execute(MainPlayer& player) override;

 private:
  BuyLifeGameState state_;
};

// Takes back a bought unit the server refused.
class RemoveBoostTransaction : public MainPlayerModelTransaction {
 public:
  explicit RemoveBoostTransaction(BoostBaseType boost) : boost_(boost) {}
  void Execute(MainPlayer& player) override;

 private:
  BoostBaseType boost_;
};

class UpdatePayingUserTransaction : public MainPlayerModelTransaction {
 public:
  // The stamp is read as 100-ns ticks since 0001-01-01 in the device's local time.
  UpdatePayingUserTransaction(bool paying, std::optional<std::int64_t> localTicks);
  void Execute(MainPlayer& player) override;

 private:
  bool paying_;
  // In UTC, or empty when no stamp was passed.
  std::optional<engine::DateTime> lastPayment_;
};
