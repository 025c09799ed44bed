/*
 * Picks the first tutorial round or the main menu and awaits the one it starts.
 */
#include "round/lifecycle/load_main_screen_async_command.h"

#include "foundation/commands/command_factory.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/splash/splash_screen.h"

engine::RoutinePtr LoadMainScreenAsyncCommand::Run(bool openTournaments) {
  return Body(std::static_pointer_cast<LoadMainScreenAsyncCommand>(shared_from_this()), openTournaments).Share();
}

engine::Coroutine LoadMainScreenAsyncCommand::Body(std::shared_ptr<LoadMainScreenAsyncCommand> self, bool openTournaments) {
  // Without a player service the choice falls to the main menu.
  if (self->_mainPlayer && self->_mainPlayer->Level() == 1) {
    SplashScreen::Dismiss();
    co_yield self->commandFactory()->Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->ExecuteAsync();
    co_return;
  }
  // Missing game features count as locked, so the menu loads without its subscenes.
  const bool loadSubscenes = self->_gameFeatures && self->_gameFeatures->IsUnlocked(GameFeature::MainMenu);
  co_yield self->commandFactory()->Get<LoadMainMenuAsyncCommand>()->Run(loadSubscenes, openTournaments);
}
