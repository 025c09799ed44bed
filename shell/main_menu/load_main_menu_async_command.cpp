/*
 * Takes the game to the main menu in one coroutine: load the menu scene, reset the modal
 * background, bring up the HUD, play the pending notifications one by one, and finally let the
 * scene's root open the home screen. Each awaited step finishes before the next begins, so the
 * notifications are through before the home screen loads.
 */
#include "shell/main_menu/load_main_menu_async_command.h"

#include "engine/ui_events/event_system.h"
#include "engine/ui_events/standalone_input_module.h"
#include "shell/hud/hud_commands.h"
#include "shell/main_menu/main_menu_root.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/scenes/load_scene_command.h"

namespace {
void SwitchMultiTouchOff() {
  if (engine::EventSystem* system = engine::EventSystem::current())
    if (auto* module = dynamic_cast<engine::StandaloneInputModule*>(system->currentInputModule()))
      module->multiTouchEnabled = false;
}

// Gives the notification commands, which differ in type, one signature, so that they fit into a
// single list of function pointers.
template <class Notification>
engine::RoutinePtr RunFresh(CommandFactory& factory) {
  return factory.Get<Notification>()->Run();
}
}  // namespace

std::shared_ptr<engine::RoutineHandle> LoadMainMenuAsyncCommand::ExecuteAsync(bool loadSubscenes) {
  return StartCoroutine(Run(loadSubscenes, true));
}

engine::RoutinePtr LoadMainMenuAsyncCommand::Run(bool loadSubscenes, bool openTournaments) {
  // The coroutine owns a share of the command and keeps it alive between steps, even if the caller
  // lets go. The command must therefore itself be held by a shared pointer.
  return Body(std::static_pointer_cast<LoadMainMenuAsyncCommand>(shared_from_this()), loadSubscenes, openTournaments)
      .Share();
}

engine::Coroutine LoadMainMenuAsyncCommand::Body(std::shared_ptr<LoadMainMenuAsyncCommand> self, bool loadSubscenes,
                                                 bool openTournaments) {
  CommandFactory& factory = *self->commandFactory();
  SwitchMultiTouchOff();
  auto menu = factory.Get<LoadSceneCommand<MainMenuRoot>>();
  auto loading = menu->ExecuteAsync(engine::LoadSceneMode::Single);
  co_yield loading;
  // Assets are shared pointers: what nothing references any more is gone already.
  if (self->_modalBackground) {
    self->_modalBackground->Reset();
    self->_modalBackground->MinLevel = 1;
  }
  if (loadSubscenes) {
    engine::RoutinePtr hud = factory.Get<ShowMainMenuHudAsyncCommand>()->Run();
    co_yield hud;
    factory.Get<RefreshVideoAdsCommand>()->Execute();
  }
  // The list order is the order of appearance. A null routine is skipped without a wait.
  for (auto run : {&RunFresh<EoRNotification>, &RunFresh<SpecialMissionEoRNotification>, &RunFresh<LevelUpNotification>,
                   &RunFresh<FeatureUnlockedNotification>, &RunFresh<TeamBattleCharmUpgradeNotification>}) {
    if (engine::RoutinePtr notification = run(factory)) co_yield notification;
  }
  // Cleared after the level-up notification has had its turn.
  if (self->_viewModelC) self->_viewModelC->LevelUpAvailable = false;
  auto root = SceneRoot::GetInstance<MainMenuRoot>();
  if (!root) co_return;
  engine::RoutinePtr configure = root->Configure(loadSubscenes, openTournaments);
  co_yield configure;
}
