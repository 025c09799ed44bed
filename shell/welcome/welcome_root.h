#pragma once
// The welcome screen ("Welcome"), the first screen of a new player who is not logged in:
// a social login (which may bring back an earlier game state) or the first tutorial round.
// Its canvas group takes no input while a login or the tutorial start is under way.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/scenes/animated_scene_root.h"
#include "shell/welcome/first_screen_operations.h"

class WelcomeRoot : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(WelcomeRoot)

 public:
  engine::Ref<engine::Button> _loginButton;
  engine::Ref<engine::Button> _tutorialButton;

  void Configure();
  void OnLoginButtonClicked();
  void OnTutorialButtonClicked();
  // A developer button of the scene; does nothing.
  void OnCheatPressed() {}

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  // Runs on the injected runner, so it goes on after the screen is replaced.
  static engine::Coroutine DoFacebookLoginAndProceed(engine::Ref<WelcomeRoot> self,
                                                     std::shared_ptr<ILoadMainScreenOperation> mainScreen,
                                                     std::shared_ptr<IFacebookLoginProcessOperation> loginProcess,
                                                     std::shared_ptr<IFunnelTracking> funnel, CommandFactory* factory);
  void SetInteractable(bool interactable);

  engine::Subscription login_;
  engine::Subscription tutorial_;

  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<ModalSceneManager> _modalBackground;
  std::shared_ptr<ILoadMainScreenOperation> _mainScreen;
  std::shared_ptr<ILoadWelcomeTutorialOperation> _welcomeTutorial;
  std::shared_ptr<IFacebookLoginProcessOperation> _loginProcess;
  GAME_INJECT(AnimatedSceneRoot, _commandFactory, _coroutineRunner, _funnelTracking, _modalBackground, _mainScreen,
              _welcomeTutorial, _loginProcess)
};

class LoadWelcomeAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync();
  // Ends once the screen is configured; it then waits for the player.
  engine::RoutinePtr Run();

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadWelcomeAsyncCommand> self);
};

void RegisterWelcomeScreen();

GAME_TYPE_NAME(WelcomeRoot, "WelcomeRoot")
GAME_TYPE_NAME(LoadWelcomeAsyncCommand, "LoadWelcomeAsyncCommand")
