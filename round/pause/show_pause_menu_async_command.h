#pragma once
// Shows the pause menu over the round and waits for its answer. Exit needs a normal round
// and the unlocked main menu; restart needs exit and a life to spend.
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "round/model/game_mode.h"
#include "round/pause/pause_menu_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"

class ShowPauseMenuAsyncCommand : public BaseAsyncCommand {
 public:
  // Resume until the menu answered; also when no menu could be shown.
  PauseMenuRoot::Result PauseResult = PauseMenuRoot::Result::Resume;

  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(GameMode gameMode) { return StartCoroutine(Run(gameMode)); }
  engine::RoutinePtr Run(GameMode gameMode);

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowPauseMenuAsyncCommand> self, GameMode gameMode);

  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _gameFeatures, _mainPlayer)
};

GAME_TYPE_NAME(ShowPauseMenuAsyncCommand, "ShowPauseMenuAsyncCommand")
