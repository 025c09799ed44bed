#pragma once
// Attaching the device's player to a social-network account: the bare login step, the
// server's account merge, and the whole login process that the login screens run.
#include <memory>

#include "economy/backend/backend.h"
#include "economy/neighbours/main_menu_hooks.h"
#include "economy/neighbours/social_services.h"
#include "engine/core/routine.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/backend_async_command.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/tracking.h"

class MergeUserCommand : public BackendAsyncCommand {
 public:
  static constexpr std::int64_t Failure = 400;
  engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour) override;
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(BackendAsyncCommand, _backend)
};

class FacebookLoginAsyncCommand : public AsyncCommand {
 public:
  using FacebookLoginResult = ::FacebookLoginResult;
  // Ends when the integration service reports the login; already logged in, at once.
  engine::RoutinePtr Run() override;
  void OnLoginCompleted();
  void OnLoginFailed();
  void OnLoginCanceled();

  FacebookLoginResult LoginResult;
  bool Finished = false;

 private:
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<ITracking> _tracking;
  GAME_INJECT(AsyncCommand, _facebookIntegrationService, _tracking)
};

class PerformFacebookLoginProcessAsyncCommand : public BackendAsyncCommand {
 public:
  static constexpr int LoginModalLayerZIndex = 100;
  // A login the social network never reports on gives up after this long (real time),
  // so that screen input never stays locked.
  static constexpr float LoginTimeoutSeconds = 120.f;

  engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour) override;
  engine::RoutinePtr PostLoginSuccessful();
  engine::RoutinePtr PostLoginFailed();
  bool Successful = false;

 private:
  static engine::Coroutine Body(std::shared_ptr<PerformFacebookLoginProcessAsyncCommand> self,
                                TimeoutBehaviourType behaviour);

  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  std::shared_ptr<ModalSceneManager> _modalSceneManager;
  std::shared_ptr<IBlockInputEngine> _blockInputEngine;
  std::shared_ptr<MainMenuHooks> _mainMenu;
  GAME_INJECT(BackendAsyncCommand, _facebookIntegrationService, _facebookManager, _pendingNotifications,
              _modalSceneManager, _blockInputEngine, _mainMenu)
};

GAME_TYPE_NAME(MergeUserCommand, "MergeUserCommand")
GAME_TYPE_NAME(FacebookLoginAsyncCommand, "FacebookLoginAsyncCommand")
GAME_TYPE_NAME(PerformFacebookLoginProcessAsyncCommand, "PerformFacebookLoginProcessAsyncCommand")
