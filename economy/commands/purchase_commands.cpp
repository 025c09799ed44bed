/*
 * Each coroutine here changes the local player before the server is asked, so the result shows
 * without waiting for the network. A purchase goes through a balance check, a local transaction, a
 * backend call with the same price and, once confirmed, a second transaction built from the parsed
 * answer; Successful is set only after that. The free grant has neither a balance check nor a
 * second transaction. The coroutines hold shared pointers to the command or to its services, so
 * these stay alive while the request is pending.
 */
#include "economy/commands/purchase_commands.h"

#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/commands/game_setup_update_command.h"
#include "economy/commands/rewards_delta_helper.h"
#include "economy/player/purchase_transactions.h"
#include "economy/player/reward_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"

std::shared_ptr<engine::RoutineHandle> BuyBoostAsyncCommand::BuyBoost(TournamentMode tournamentMode,
                                                                      BoostBaseType boost) {
  // What the coroutine needs comes in as parameters, not captures: parameters are copied into its
  // frame, while captures would die with the temporary lambda before the request returns.
  return StartCoroutine([](std::shared_ptr<BuyBoostAsyncCommand> self, TournamentMode mode,
                           BoostBaseType boost) -> engine::Coroutine {
    const BoostConfiguration& configuration = (*self->_boostConfigurations)[boost];
    const ResourceType currency = configuration.ResourceType;
    const std::int32_t price = configuration.Price;
    IMainPlayer& player = *self->_mainPlayer;
    // Leaving here changes nothing and sends nothing; Successful stays false.
    if (!player.GetResource(currency).HasEnough(price)) co_return;

    BuyBoostTransaction buy(boost);
    player.ExecuteTransaction(buy);
    self->_tournamentTracking->AddSpentCurrency(currency, mode, price);
    auto call = std::make_shared<BuyBoostCall>(boost, price, currency);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);

    // A merged response ends the purchase with neither confirmation nor undo.
    if (call->Response().WasMerged) co_return;
    const std::string name(engine::EnumName(boost));
    // Both this refusal and any other error fall through to the undo below; only the confirmed
    // branch returns early. A stock of 3 that the purchase raised to 4 is then back at 3.
    if (call->Response().ResponseCode == BuyBoostCall::NotEnoughResourcesStatus) {
      ZynDebug::LogWarning("", "No enough remote resources for buying boost! " + name);
    } else if (!call->IsError()) {
      self->_trackingCalls->TrackSpend("boost", name, 1, currency, price);
      UpdateBoostsAfterPurchaseTransaction update(call->ParseResponse());
      player.ExecuteTransaction(update);
      self->Successful = true;
      co_return;
    }
    // Refused or failed: the unit goes back now, the price with the resynchronisation.
    RemoveBoostTransaction undo(boost);
    player.ExecuteTransaction(undo);
    // The handle is not yielded, so this command ends without waiting for the resynchronisation.
    self->commandFactory()->Get<GameSetupUpdateCommand>()->ExecuteAsync(TimeoutBehaviourType::Wait);
  }(std::static_pointer_cast<BuyBoostAsyncCommand>(shared_from_this()), tournamentMode, boost)
                            .Share());
}

engine::RoutinePtr BuyLifeAsyncCommand::Run() {
  return [](std::shared_ptr<BuyLifeAsyncCommand> self) -> engine::Coroutine {
    IMainPlayer& player = *self->_mainPlayer;
    if (!player.Gold().HasEnough(LifePurchaseGoldCost)) co_return;
    // The same two constants feed the transaction, the call and the tracking, so all three agree
    // on price and amount.
    BuyLifeTransaction buy(ResourceType::Gold, LifePurchaseGoldCost, LifePurchaseAmount);
    player.ExecuteTransaction(buy);
    auto call = std::make_shared<BuyLifeCall>(LifePurchaseGoldCost, LifePurchaseAmount);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    if (call->Response().WasMerged) co_return;
    // A refusal or an error keeps the local purchase until the next resynchronisation.
    if (call->Response().ResponseCode == BuyLifeCall::NotEnoughResourcesStatus) {
      ZynDebug::LogWarning("", "No enough remote resources for buying lives! ");
      co_return;
    }
    if (call->IsError()) co_return;
    UpdateLivesAfterPurchaseTransaction update(call->ParseResponse());
    player.ExecuteTransaction(update);
    self->_trackingCalls->TrackSpend("life", "life", LifePurchaseAmount, ResourceType::Gold, LifePurchaseGoldCost);
    self->Successful = true;
  }(std::static_pointer_cast<BuyLifeAsyncCommand>(shared_from_this()))
             .Share();
}

// Enhanced kinds are folded into their base boost on the way: Color 2 and EnhancedColor 1 become a
// colour delta of 3.
engine::RoutinePtr GrantFreeBoosts::Run(const std::map<RewardType, int>& rewards) {
  return Run(RewardsDeltaHelper::GetRewardsDeltaByRewardTypeDictionary(rewards));
}

engine::RoutinePtr GrantFreeBoosts::Run(const RewardsDelta& rewards) {
  // Fields not copied here are dropped: a delta with 50 gold and 1 bomb grants and sends the bomb
  // alone.
  RewardsDelta boosts;
  boosts.BombBoostsDelta = rewards.BombBoostsDelta;
  boosts.TimeBoostsDelta = rewards.TimeBoostsDelta;
  boosts.ColorBoostsDelta = rewards.ColorBoostsDelta;
  boosts.BlackHoleBoostsDelta = rewards.BlackHoleBoostsDelta;
  boosts.SuperCubeBoostsDelta = rewards.SuperCubeBoostsDelta;
  // The services are passed instead of this object, so the coroutine does not depend on its
  // lifetime. An empty delta is not filtered out and still causes a call.
  return [](std::shared_ptr<Backend> backend, std::shared_ptr<IMainPlayer> player,
            std::shared_ptr<IFunnelTracking> funnel, RewardsDelta boosts) -> engine::Coroutine {
    FreeBoostsGrantingTransaction grant(boosts);
    player->ExecuteTransaction(grant);
    funnel->TrackFreeGiftBoost();
    auto call = std::make_shared<MissionEoRCall>(boosts);
    co_yield backend->Request(call, TimeoutBehaviourType::Wait);
    // The boosts stay granted locally.
    if (call->IsError()) engine::Log::Warning("Grant free boosts: Error sending backend call.");
  }(_backend, _mainPlayer, _funnelTracking, boosts)
             .Share();
}
