#pragma once
// Entering the main menu: the menu scene replaces every other, the HUD and navigation bar
// come up, the screens left by a round play (score result, special-mission reward, level
// up, feature unlocked, charm upgrade) and the home screen opens last.
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/view_model_controller.h"

class LoadMainMenuAsyncCommand final : public BaseAsyncCommand {
 public:
  // The round's way back (the pause menu's exit): with the tournaments screen.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(bool loadSubscenes);
  engine::RoutinePtr Run(bool loadSubscenes, bool openTournaments);

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadMainMenuAsyncCommand> self, bool loadSubscenes,
                                bool openTournaments);

  std::shared_ptr<ModalSceneManager> _modalBackground;
  std::shared_ptr<ViewModelController> _viewModelC;
  GAME_INJECT(BaseAsyncCommand, _modalBackground, _viewModelC)
};

GAME_TYPE_NAME(LoadMainMenuAsyncCommand, "LoadMainMenuAsyncCommand")
