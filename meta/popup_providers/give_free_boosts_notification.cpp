/*
 * Shows the pending boosts in sequence, each popup in its own additively loaded scene, and grants
 * them all once the last popup is finished. The boosts stay pending on the service until then.
 */
#include "meta/popup_providers/give_free_boosts_notification.h"

#include <map>

#include "engine/core/coroutine.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

engine::Coroutine ShowAndGrant(CommandFactory* factory, Foundation::CoroutineRunner* runner,
                               std::shared_ptr<IFreeBoostsGrantingService> service) {
  // A copy: the grant empties the service's list.
  const std::map<RewardType, int> boosts = service->FreeBoosts();
  for (const auto& [type, amount] : boosts) {
    auto load = factory->Get<LoadModalSceneCommand<RewardPopupRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    // A scene without a root costs only its popup; the boost is still granted below.
    if (!root) continue;
    // An amount of 0 is passed for kinds whose number is not to be displayed.
    const int shown = RewardTypeLocalizer::ShowRewardAmountText(type) ? amount : 0;
    root->Configure(L::Format(GiveFreeBoostsNotification::HeaderKey), RewardTypeLocalizer::GetSubheaderText(type, amount),
                    RewardList{{type, shown}});
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }
  engine::RoutinePtr grant = service->GrantFreeBoosts();
  // Started on the runner, so this notification ends without waiting for the grant.
  if (runner && grant) runner->StartRoutine(std::move(grant));
}

}  // namespace

engine::RoutinePtr GiveFreeBoostsNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  // A null routine means there is nothing to run.
  if (!_commandFactory || !_freeBoostsGrantingService) return nullptr;
  return ShowAndGrant(_commandFactory, _coroutineRunner, _freeBoostsGrantingService).Share();
}
