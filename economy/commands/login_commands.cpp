/*
 * Takes the player through a social login: log in, merge the device's user on the server, load the
 * resulting state with the game set-up, then refresh the menu. Each step starts only if the one
 * before it worked, and a failed merge or set-up logs the player out again, so no half-linked
 * login remains. Input is locked from before the login until the server steps are over. A separate
 * command performs a single login and turns the service's three signals into one result that can
 * be waited for.
 */
#include "economy/commands/login_commands.h"

#include "economy/backend/economy_calls.h"
#include "economy/commands/game_setup_update_command.h"
#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/popups/popup_commands.h"

engine::RoutinePtr MergeUserCommand::Run(TimeoutBehaviourType timeoutBehaviour) {
  return [](std::shared_ptr<MergeUserCommand> self, TimeoutBehaviourType behaviour) -> engine::Coroutine {
    // Sent under the current user id, which after a social login is the social one.
    std::string deviceId = self->_backend->GetDeviceId();
    auto call = std::make_shared<MergeUserCall>(deviceId);
    co_yield self->_backend->Request(call, behaviour);
    // This one response code is logged and ends the run; any other error goes on to the last line,
    // which sets Successful to false.
    if (call->Response().ResponseCode == Failure) {
      // Raw device identifiers are never logged; the user id is the social one.
      ZynDebug::LogError("Backend faild to merge a local user '" + std::string("<device>") + "' to fb user'" +
                         self->_backend->GetUserId() + "'");
      co_return;
    }
    self->Successful = !call->IsError();
  }(std::static_pointer_cast<MergeUserCommand>(shared_from_this()), timeoutBehaviour)
             .Share();
}

// Each of the three handlers fills in LoginResult before it sets Finished, the flag the waiting
// loop watches. A cancelled login is unsuccessful too, but its mark tells it apart from a failure.
void FacebookLoginAsyncCommand::OnLoginCompleted() {
  LoginResult.Successful = true;
  LoginResult.Canceled = false;
  Finished = true;
}

void FacebookLoginAsyncCommand::OnLoginFailed() {
  LoginResult.Successful = false;
  LoginResult.Canceled = false;
  Finished = true;
}

void FacebookLoginAsyncCommand::OnLoginCanceled() {
  LoginResult.Successful = false;
  LoginResult.Canceled = true;
  Finished = true;
}

engine::RoutinePtr FacebookLoginAsyncCommand::Run() {
  return [](std::shared_ptr<FacebookLoginAsyncCommand> self) -> engine::Coroutine {
    // Clearing the result and the flag lets the same command run again without ending at once on
    // the earlier outcome.
    self->LoginResult = FacebookLoginResult{};
    self->Finished = false;
    IFacebookIntegrationService& service = *self->_facebookIntegrationService;
    // The service sends no signal for a login while logged in: that one succeeds at once.
    if (service.IsLoggedIn()) {
      self->OnLoginCompleted();
      co_return;
    }
    FacebookLoginAsyncCommand* raw = self.get();
    Callback<> failed = Callback<>::Bound(raw, &FacebookLoginAsyncCommand::OnLoginFailed, [raw] { raw->OnLoginFailed(); });
    Callback<> canceled =
        Callback<>::Bound(raw, &FacebookLoginAsyncCommand::OnLoginCanceled, [raw] { raw->OnLoginCanceled(); });
    Callback<> completed =
        Callback<>::Bound(raw, &FacebookLoginAsyncCommand::OnLoginCompleted, [raw] { raw->OnLoginCompleted(); });
    // The listeners go on before Login() because a signal sent during that call would otherwise be
    // missed, and the loop below has no time limit of its own.
    service.LoginFailedSignal.AddListener(failed);
    service.LoginCancelledSignal.AddListener(canceled);
    service.LoginCompleteSignal.AddListener(completed);
    service.Login();
    if (self->_tracking) self->_tracking->Track("fblogin", {});
    while (!self->Finished) co_yield nullptr;
    // One signal ends the wait, but all three listeners come off: they hold a raw pointer, and a
    // later login would call into a command that may no longer exist.
    service.LoginFailedSignal.RemoveListener(failed);
    service.LoginCancelledSignal.RemoveListener(canceled);
    service.LoginCompleteSignal.RemoveListener(completed);
  }(std::static_pointer_cast<FacebookLoginAsyncCommand>(shared_from_this()))
             .Share();
}

engine::RoutinePtr PerformFacebookLoginProcessAsyncCommand::Run(TimeoutBehaviourType timeoutBehaviour) {
  return Body(std::static_pointer_cast<PerformFacebookLoginProcessAsyncCommand>(shared_from_this()),
              timeoutBehaviour)
      .Share();
}

engine::Coroutine PerformFacebookLoginProcessAsyncCommand::Body(
    std::shared_ptr<PerformFacebookLoginProcessAsyncCommand> self, TimeoutBehaviourType behaviour) {
  IFacebookManager& social = *self->_facebookManager;
  // Whoever adds a way out of this coroutine must release this token; at present that happens
  // after a missing login and after the server steps.
  auto token = self->_blockInputEngine->LockInput("facebook login");
  if (auto login = social.Login()) {
    // Bounded: a login that is never reported ends as not logged in.
    auto limit = std::make_shared<engine::WaitForSecondsRealtime>(LoginTimeoutSeconds);
    while (!login->IsDone() && limit->keepWaiting()) co_yield nullptr;
    if (!login->IsDone()) engine::Log::Warning("[FB] Login did not finish in time");
  }
  // The login state decides, not the handle: if Login() gave no handle or the time ran out, a
  // player who is logged in still goes on.
  if (!social.IsLoggedIn()) {
    self->_blockInputEngine->UnlockInput(token);
    co_return;
  }
  // Holds for the merge and the set-up; the layer is moved back below the top scene afterwards,
  // whatever their outcome.
  if (self->_modalSceneManager) self->_modalSceneManager->SetModalLayerZIndex(LoginModalLayerZIndex);
  bool outcome = false;
  auto merge = self->commandFactory()->Get<MergeUserCommand>();
  co_yield merge->Run(behaviour);
  if (merge->Successful) {
    // The set-up replaces the local player with the server's state, so it waits for a successful
    // merge; asked for earlier, it could bring a state without the merged user.
    auto setup = self->commandFactory()->Get<GameSetupUpdateCommand>();
    co_yield setup->Run(behaviour);
    // The login is checked again because it may have ended while the two requests were under way.
    outcome = setup->Successful && social.IsLoggedIn();
  }
  if (self->_modalSceneManager) self->_modalSceneManager->MoveModalLayerBelowTopScene();
  // Released before the steps below, which can show popups that the player has to answer.
  self->_blockInputEngine->UnlockInput(token);
  if (outcome) {
    // Started without waiting, so the menu update and the notifications don't depend on when it
    // ends.
    self->commandFactory()->Get<SynchronizeBackendAsyncCommand>()->ExecuteAsync(true, behaviour);
    co_yield self->PostLoginSuccessful();
  } else {
    social.Logout();
    co_yield self->PostLoginFailed();
  }
  // Set after the closing popups, so callers should read it once the whole routine has ended.
  self->Successful = outcome;
}

engine::RoutinePtr PerformFacebookLoginProcessAsyncCommand::PostLoginSuccessful() {
  return [](std::shared_ptr<PerformFacebookLoginProcessAsyncCommand> self) -> engine::Coroutine {
    self->_mainMenu->UpdateMainMenuHud(false);
    // DisplayNotifications may return nothing, in which case there is nothing to wait for.
    if (self->_pendingNotifications->CanDisplayNotifications()) {
      if (auto display = self->_pendingNotifications->DisplayNotifications()) co_yield display;
    }
  }(std::static_pointer_cast<PerformFacebookLoginProcessAsyncCommand>(shared_from_this()))
             .Share();
}

engine::RoutinePtr PerformFacebookLoginProcessAsyncCommand::PostLoginFailed() {
  return [](std::shared_ptr<PerformFacebookLoginProcessAsyncCommand> self) -> engine::Coroutine {
    self->_facebookIntegrationService->Logout();
    auto last = self->_facebookManager->LastLoginResult();
    // A player who cancelled gets no offline popup. A missing result doesn't count as cancelled,
    // so the popup is shown then.
    if (last && last->Canceled) co_return;
    co_yield self->commandFactory()->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
  }(std::static_pointer_cast<PerformFacebookLoginProcessAsyncCommand>(shared_from_this()))
             .Share();
}
