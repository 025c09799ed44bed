/*
 * Passes the boost selection screen's requests on to commands from the injected factory and to
 * EffectManager. Methods that return a routine hand it to the caller to wait on. The factory is
 * used without a null check, so injection must come before the first request.
 */
#include "app/boost_selection_adapter.h"

#include "economy/commands/purchase_commands.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "shell/modals/load_modal_scene_command.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/menu_modals/menu_modal_commands.h"

void BoostSelectionAdapter::BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) {
  _commandFactory->Get<BuyBoostAsyncCommand>()->BuyBoost(tournamentMode, boost);
}

// Any currency other than Coins opens the gold shop.
engine::RoutinePtr BoostSelectionAdapter::ShowShop(ResourceType currency) {
  if (currency == ResourceType::Coins) return _commandFactory->Get<ShowShopCoinsAsyncCommand>()->Run();
  return _commandFactory->Get<ShowShopGoldAsyncCommand>()->Run();
}

engine::RoutinePtr BoostSelectionAdapter::ShowGetLives() { return _commandFactory->Get<ShowGetLivesAsyncCommand>()->Run(); }

// Asks the same command that TryShowAdOffer runs, but does not run it.
bool BoostSelectionAdapter::AdOfferDue() const { return _commandFactory->Get<TryShowAdOfferAsyncCommand>()->IsDue(); }

engine::RoutinePtr BoostSelectionAdapter::TryShowAdOffer() { return _commandFactory->Get<TryShowAdOfferAsyncCommand>()->Run(); }

// Returns null when there is no effect manager or the target is unset, so callers must accept a
// null routine.
engine::RoutinePtr BoostSelectionAdapter::AnimateResourceFromHudTo(ResourceType type,
                                                                   engine::Ref<engine::RectTransform> target, int loops) {
  return _effectManager && target ? _effectManager->AnimateResourceFromHudTo(type, target, loops) : nullptr;
}

void BoostSelectionAdapter::AnimatePunch(engine::RectTransform& rect) { EffectManager::AnimatePunch(rect); }
