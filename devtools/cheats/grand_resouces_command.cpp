/*
 * Grants coins or gold in a fixed order: the request goes to the server, then the player's balance
 * changes, then a popup shows the gain. One delta, built before the request, feeds both the server
 * call and the local transaction, so the two move by the same amount.
 */
#include "devtools/cheats/grand_resouces_command.h"

#include <string>

#include "economy/backend/end_of_round_calls.h"
#include "economy/player/reward_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/log.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"

// DeltaOf(Gold, 50) sets GoldDelta to 50 and leaves CoinsDelta at its default.
RewardsDelta GrandResoucesCommand::DeltaOf(RewardType type, std::int32_t amount) {
  RewardsDelta delta;
  if (type == RewardType::Coins) delta.CoinsDelta = amount;
  if (type == RewardType::Gold) delta.GoldDelta = amount;
  return delta;
}

// The command and its arguments are parameters, not captures, because the coroutine frame keeps
// parameters while the lambda object is gone after this statement.
engine::RoutinePtr GrandResoucesCommand::Run(RewardType type, std::int32_t amount) {
  return [](std::shared_ptr<GrandResoucesCommand> self, RewardType type, std::int32_t amount) -> engine::Coroutine {
    const std::string header = L::Format("income_got");
    const std::string subheader = RewardTypeLocalizer::GetSubheaderText(type, amount);
    const RewardsDelta delta = DeltaOf(type, amount);
    if (!self->_backend) {
      engine::Log::Warning("No game server to grant the cheat's resources through.");
      co_return;
    }
    auto call = std::make_shared<MissionEoRCall>(delta);
    auto sent = self->_backend->Request(call, TimeoutBehaviourType::DiscardFromQueue);
    co_yield sent;
    // The error state is read only after the wait, once the request has finished.
    if (call->IsError()) co_return;
    SpinningWheelRewardsTransaction grant(delta);
    self->_mainPlayer->ExecuteTransaction(grant);
    auto popup = self->_commandFactory->Get<ShowSalesRewardPopupAsyncCommand>()->Run(
        header, subheader, RewardList{{type, amount}}, true, true);
    if (popup) co_yield popup;
  }(std::static_pointer_cast<GrandResoucesCommand>(shared_from_this()), type, amount)
             .Share();
}
