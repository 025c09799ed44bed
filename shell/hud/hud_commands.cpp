/*
 * Loads the main menu's two bars in turn, each configured only once its scene has loaded, and
 * separately refreshes the HUD and the menu's counters.
 */
#include "shell/hud/hud_commands.h"

#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/scenes/load_scene_command.h"

engine::RoutinePtr ShowMainMenuHudAsyncCommand::Run() {
  // The coroutine holds a shared pointer to its command, which keeps the command alive while it
  // waits for the scenes.
  return Body(std::static_pointer_cast<ShowMainMenuHudAsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine ShowMainMenuHudAsyncCommand::Body(std::shared_ptr<ShowMainMenuHudAsyncCommand> self) {
  auto hud = self->commandFactory()->Get<LoadSceneCommand<MainMenuHudRoot>>();
  auto loadingHud = hud->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loadingHud;
  if (!hud->LoadedSceneRoot()) co_return;
  hud->LoadedSceneRoot()->Configure();
  auto navBar = self->commandFactory()->Get<LoadSceneCommand<MainMenuNavBarRoot>>();
  auto loadingNavBar = navBar->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loadingNavBar;
  if (navBar->LoadedSceneRoot()) navBar->LoadedSceneRoot()->Configure();
}

void UpdateMainMenuHudCommand::Execute(bool animated) {
  // Either target may be absent; the other one is still refreshed.
  if (_hud) _hud->UpdateView();
  if (_vieModel) _vieModel->UpdateAll(animated);
}
