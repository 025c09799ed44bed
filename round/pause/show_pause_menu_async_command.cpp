/*
 * Runs the pause menu as a coroutine: load the scene, set up its buttons, show it, then copy out
 * the answer. If no root loads, it ends early and PauseResult keeps its Resume default.
 */
#include "round/pause/show_pause_menu_async_command.h"

#include "foundation/commands/command_factory.h"
#include "shell/modals/load_modal_scene_command.h"

engine::RoutinePtr ShowPauseMenuAsyncCommand::Run(GameMode gameMode) {
  return Body(std::static_pointer_cast<ShowPauseMenuAsyncCommand>(shared_from_this()), gameMode).Share();
}

// The self parameter lives in the coroutine frame and keeps the command alive across the waits.
engine::Coroutine ShowPauseMenuAsyncCommand::Body(std::shared_ptr<ShowPauseMenuAsyncCommand> self, GameMode gameMode) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<PauseMenuRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  engine::Ref<PauseMenuRoot> root = load->LoadedSceneRoot();
  if (!root) co_return;
  const bool exitEnabled =
      gameMode == GameMode::Normal && self->_gameFeatures && self->_gameFeatures->IsUnlocked(GameFeature::MainMenu);
  const bool restartEnabled = exitEnabled && self->_mainPlayer && self->_mainPlayer->Lives().Amount() > 0;
  root->Configure(restartEnabled, exitEnabled);
  // Taken before ShowModal, because root cannot be read afterwards.
  const std::shared_ptr<PauseMenuRoot::Result> answer = root->result();
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
  // The root went with its scene; the answer it left behind stays.
  if (*answer != PauseMenuRoot::Result::None) self->PauseResult = *answer;
}
