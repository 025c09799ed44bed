/*
 * Walks a snapshot of the active events one after another, waiting for the info screen to end
 * before the claim starts, and for the claim before the next event.
 */
#include "meta/popup_providers/regular_events_notification.h"

#include <vector>

#include "economy/commands/reward_commands.h"
#include "engine/core/coroutine.h"
#include "shell/menu_modals/menu_modal_commands.h"

namespace {

engine::Coroutine ShowAndClaim(CommandFactory* factory, std::shared_ptr<IRegularEventsModel> events) {
  // A copy: each claim rewrites the model's list.
  const std::vector<RegularEventModel> active = events->GetActiveEvents();
  for (const auto& event : active) {
    // The copy holds the state from the start, so this skips events claimed before the walk, not
    // during it.
    if (event.Reward.Claimed) continue;
    if (auto info = factory->Get<ShowEventInfoAsyncCommand>()->ExecuteAsync(event)) co_yield info;
    if (auto claim = factory->Get<ClaimEventCommand>()->ExecuteAsync(event)) co_yield claim;
  }
}

}  // namespace

engine::RoutinePtr RegularEventsNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  if (!_commandFactory || !_regularEventsModel) return nullptr;
  return ShowAndClaim(_commandFactory, _regularEventsModel).Share();
}
