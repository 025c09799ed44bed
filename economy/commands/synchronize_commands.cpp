/*
 * Brings the client in line with the game server in one long routine, with two smaller commands
 * for the paying flag and the social data. The set-up or the social load comes first, then the
 * tournament models one after another, then the work that is only started, and last the
 * promotions. Every wait in the main routine is followed by a check that its owner still exists.
 */
#include "economy/commands/synchronize_commands.h"

#include "economy/backend/economy_calls.h"
#include "economy/commands/game_setup_update_command.h"
#include "economy/player/purchase_transactions.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"

engine::RoutinePtr SynchronizeBackend::Run(bool fbLogin, TimeoutBehaviourType timeoutBehaviour) {
  // The routine holds a raw pointer to this object plus a shared copy of alive_, which the
  // destructor sets to false. After each yield the flag must be read before self is touched; a new
  // wait needs the same check.
  return Body(this, alive_, fbLogin, timeoutBehaviour).Share();
}

void SynchronizeBackend::StartSocialDataLoad() {
  _commandFactory->Get<SynchronizeFacebookAsyncCommand>()->ExecuteAsync();
}

engine::Coroutine SynchronizeBackend::Body(SynchronizeBackend* self, std::shared_ptr<bool> alive, bool fbLogin,
                                           TimeoutBehaviourType behaviour) {
  // A model that cannot refresh gives no routine; the wait then lasts one frame.
  auto await = [](std::shared_ptr<engine::RoutineHandle> handle) -> engine::Value {
    if (handle) return engine::Value(handle);
    return engine::Value();
  };
  bool successful = false;
  if (fbLogin) {
    // The login process has just run the set-up.
    if (self->_facebookManager->IsLoggedIn()) {
      co_yield self->_commandFactory->Get<SynchronizeFacebookAsyncCommand>()->Run();
      if (!*alive) co_return;
    }
  } else {
    auto setup = self->_commandFactory->Get<GameSetupUpdateCommand>();
    co_yield setup->Run(behaviour);
    if (!*alive) co_return;
    if (!setup->Successful) {
      // A failed set-up does not hold back the social data of a logged-in user, but all the later
      // steps are skipped.
      if (self->_facebookManager->IsLoggedIn()) self->StartSocialDataLoad();
      self->Successful = false;
      co_return;
    }
  }
  self->_viewModelController->UpdateAll(false);
  if (self->_weeklyTournamentModel->MeetsMinimumRequirements())
    co_yield await(self->_weeklyTournamentModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait));
  // Covers the conditional wait above; when the weekly tournament was skipped it changes nothing.
  if (!*alive) co_return;
  co_yield await(self->_globalTournamentModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait));
  if (!*alive) co_return;
  co_yield await(self->_teamBattleModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait));
  if (!*alive) co_return;
  // The social load and the two refreshes below are started without waiting, so they may still be
  // running when Successful becomes true.
  if (self->_facebookManager->IsLoggedIn()) self->StartSocialDataLoad();
  self->_commandFactory->Get<UpdateIsPayingUserAsyncCommand>()->ExecuteAsync();
  self->_regularEventsModel->RefreshFromBackend();
  co_yield await(self->_promotionManager->RefreshFromBackend());
  if (!*alive) co_return;
  if (self->_promotionManager->IsPromotionAvailable())
    self->_promotionManager->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLogin);
  // Reached once the waits have ended. The outcomes of the tournament and promotion refreshes are
  // not looked at, so a model that failed to refresh does not stop the run.
  self->_gameSynchronizationTracker->BackendDidSynchronize();
  successful = true;
  // Written only at the end of a run; until then it still shows the previous one, and a run cut
  // short by destruction leaves it alone.
  self->Successful = successful;
}

engine::RoutinePtr UpdateIsPayingUserAsyncCommand::Run() {
  return [](std::shared_ptr<UpdateIsPayingUserAsyncCommand> self) -> engine::Coroutine {
    auto call = std::make_shared<PayingUserCall>();
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    // On an error the player keeps the paying flag it had.
    if (call->IsError()) {
      ZynDebug::LogWarning("", "Error calling /transaction/paying_user: " +
                                   call->Response().ErrorDescription.value_or(""));
      co_return;
    }
    auto answer = call->ParseResponse();
    UpdatePayingUserTransaction update(answer.IsPayingUser, answer.LastTransactionTimestamp);
    self->_mainPlayer->ExecuteTransaction(update);
  }(std::static_pointer_cast<UpdateIsPayingUserAsyncCommand>(shared_from_this()))
             .Share();
}

engine::RoutinePtr SynchronizeFacebookAsyncCommand::Run() {
  return [](std::shared_ptr<SynchronizeFacebookAsyncCommand> self) -> engine::Coroutine {
    // A null load means there is nothing to wait for; the pictures and the inbox are requested
    // either way.
    if (auto load = self->_facebookManager->LoadMainUserData()) co_yield load;
    self->_facebookManager->LoadProfilePictures();
    self->_facebookManager->LoadInbox();
  }(std::static_pointer_cast<SynchronizeFacebookAsyncCommand>(shared_from_this()))
             .Share();
}
