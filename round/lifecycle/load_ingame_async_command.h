#pragma once
// Loading a round: the loading screen, the round start reported for a Normal round (not
// awaited), the round scene as the only scene, its root configured and run, the modal
// stack reset. The restart first counts a full-boost round for the missions and drops the
// boosts the player has run out of, then loads the same description again.
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_async_command.h"
#include "round/model/game_configuration_model.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"

class LoadIngameAsyncCommand : public BaseAsyncCommand {
 public:
  static constexpr int TargetFrameRate = 60;

  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<GameConfigurationModel> configuration) {
    return StartCoroutine(Run(std::move(configuration)));
  }
  engine::RoutinePtr Run(std::shared_ptr<GameConfigurationModel> configuration);

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadIngameAsyncCommand> self,
                                std::shared_ptr<GameConfigurationModel> configuration);
  ModalSceneManager* _modalBackground = nullptr;
  GAME_INJECT(BaseAsyncCommand, _modalBackground)
};

class RestartIngameAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<GameConfigurationModel> configuration) {
    return StartCoroutine(Run(std::move(configuration)));
  }
  // Changes the given description's boost list in place and loads it again.
  engine::RoutinePtr Run(std::shared_ptr<GameConfigurationModel> configuration);

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _missionsManager)
};

// The very first round, with the welcome tutorial.
class LoadIngameWithWelcomeTutorialAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;
};

GAME_TYPE_NAME(LoadIngameAsyncCommand, "LoadIngameAsyncCommand")
GAME_TYPE_NAME(RestartIngameAsyncCommand, "RestartIngameAsyncCommand")
GAME_TYPE_NAME(LoadIngameWithWelcomeTutorialAsyncCommand, "LoadIngameWithWelcomeTutorialAsyncCommand")
