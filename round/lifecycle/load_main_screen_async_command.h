#pragma once
// What the player sees on arriving at the main screen (start-up, social login, after each
// round): a level-1 player goes straight into the first round with the welcome tutorial,
// everyone else to the main menu (with its HUD, bar and home once the main menu is open).
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"

class LoadMainScreenAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(bool openTournaments) { return StartCoroutine(Run(openTournaments)); }
  engine::RoutinePtr Run(bool openTournaments);

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadMainScreenAsyncCommand> self, bool openTournaments);
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _gameFeatures, _mainPlayer)
};

GAME_TYPE_NAME(LoadMainScreenAsyncCommand, "LoadMainScreenAsyncCommand")
