#pragma once
// The first screen after the initialisation, decided in this order: the update screen
// when the game server asks for one (a forced update ends the start-up there); offline
// with unsynchronised imported data, a popup and a restart; the consent prompt; then the
// welcome screen for a new player who is not logged in, else the main screen loader and
// a pending gift link.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/update_checker.h"
#include "shell/welcome/first_screen_operations.h"

class LoadInitialSceneAsyncCommand : public BaseAsyncCommand {
 public:
  static constexpr const char* NeedsSyncKey = "qmu_needs_be_sync";
  static constexpr const char* FoundMigrateableDataKey = "qmu_found_migrateable_data";

  engine::RoutinePtr Run();

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadInitialSceneAsyncCommand> self);

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<UpdateChecker> _updateChecker;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<AbTestingService> _abTestingService;  // held, not used
  std::shared_ptr<ILoadMainScreenOperation> _mainScreen;
  GAME_INJECT(BaseAsyncCommand, _commandFactory, _mainPlayer, _updateChecker, _facebookManager, _abTestingService,
              _mainScreen)
};

GAME_TYPE_NAME(LoadInitialSceneAsyncCommand, "LoadInitialSceneAsyncCommand")
