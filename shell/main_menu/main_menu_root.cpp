/*
 * Opens the home screen on top of the menu scene and waits until it has been shown, or ends at
 * once when no home screen is wanted.
 */
#include "shell/main_menu/main_menu_root.h"

#include "shell/main_menu/new_home_root.h"
#include "shell/modals/load_modal_scene_command.h"

engine::RoutinePtr MainMenuRoot::Configure(bool loadHome, bool openTournaments) {
  return ConfigureBody(engine::Ref<MainMenuRoot>(this), loadHome, openTournaments).Share();
}

engine::Coroutine MainMenuRoot::ConfigureBody(engine::Ref<MainMenuRoot> self, bool loadHome, bool openTournaments) {
  if (!loadHome || !self || !self->_commandFactory) co_return;
  auto load = self->_commandFactory->Get<LoadModalSceneCommand<NewHomeRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  // This has to precede ShowModal, because the home screen's show reads whether to open the
  // tournaments.
  load->LoadedSceneRoot()->Configure(openTournaments);
  engine::RoutinePtr show = load->ShowModal(false);
  co_yield show;
}
