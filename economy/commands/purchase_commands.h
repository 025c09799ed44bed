#pragma once
// Buying one boost before a round and five lives for gold, and granting the boosts a
// level-up unlocks. Each purchase is paid locally at once; the server's answer corrects the
// stocks, a refused boost purchase takes its unit back and resynchronises.
#include <cstdint>
#include <map>
#include <memory>

#include "economy/backend/backend.h"
#include "economy/commands/shop_constants.h"
#include "economy/neighbours/telemetry_calls.h"
#include "shell/neighbours/rewards_delta.h"
#include "engine/core/routine.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_async_command.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/neighbours/grant_free_boosts_async_command.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/types/tournament_mode.h"

class BuyBoostAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> BuyBoost(TournamentMode tournamentMode, BoostBaseType boost);
  // True once the server confirmed the purchase.
  bool Successful = false;

 private:
  std::shared_ptr<IBoostConfigurations> _boostConfigurations;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<TournamentTracking> _tournamentTracking;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  GAME_INJECT(BaseAsyncCommand, _boostConfigurations, _mainPlayer, _backend, _tournamentTracking, _trackingCalls)
};

class BuyLifeAsyncCommand : public AsyncCommand {
 public:
  static constexpr std::int32_t LifePurchaseGoldCost = QmConfiguration::Menu::Shop::LifePurchaseGoldCost;
  static constexpr std::int32_t LifePurchaseAmount = QmConfiguration::Menu::Shop::LifePurchaseAmount;
  engine::RoutinePtr Run() override;
  bool Successful = false;

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  GAME_INJECT(AsyncCommand, _mainPlayer, _backend, _trackingCalls)
};

// The economy's work behind the shell's GrantFreeBoostsAsyncCommand: only the five boost
// amounts are granted and sent. Bind under IGrantFreeBoostsOperation.
class GrantFreeBoosts final : public IGrantFreeBoostsOperation, public Injection::Injectable {
 public:
  engine::RoutinePtr Run(const std::map<RewardType, int>& rewards) override;
  engine::RoutinePtr Run(const RewardsDelta& rewards);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  GAME_INJECT(Injection::Injectable, _backend, _mainPlayer, _funnelTracking)
};

GAME_TYPE_NAME(BuyBoostAsyncCommand, "BuyBoostAsyncCommand")
GAME_TYPE_NAME(BuyLifeAsyncCommand, "BuyLifeAsyncCommand")
GAME_TYPE_NAME(GrantFreeBoosts, "GrantFreeBoosts")
