/*
 * Picks the first screen in one coroutine that leaves as soon as a branch has settled the outcome.
 * Each screen or popup is run by a command and waited for, so a later check sees the state left by
 * the earlier ones. The order matters: the update and synchronisation checks come before the
 * loading display is hidden.
 */
#include "shell/startup/load_initial_scene_async_command.h"

#include "engine/platform/player_prefs.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/splash/splash_screen.h"
#include "shell/startup/application_restarter.h"
#include "shell/startup/startup_neighbours.h"
#include "shell/update/force_update_root.h"
#include "shell/welcome/welcome_root.h"

engine::RoutinePtr LoadInitialSceneAsyncCommand::Run() {
  return Body(std::static_pointer_cast<LoadInitialSceneAsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine LoadInitialSceneAsyncCommand::Body(std::shared_ptr<LoadInitialSceneAsyncCommand> self) {
  CommandFactory& factory = *self->_commandFactory;
  const UpdateChecker::Mode mode = self->_updateChecker->UpdateMode;
  if (mode != UpdateChecker::Mode::Off) {
    co_yield factory.Get<LoadForceUpdateAsyncCommand>()->Run(mode);
    // Any other mode that is not Off goes on to the normal start once the update screen's routine
    // ends.
    if (mode == UpdateChecker::Mode::Force) co_return;
  }
  if (NetworkHelper::IsOffline() && engine::PlayerPrefs::Instance().HasKey(NeedsSyncKey)) {
    co_yield factory.Get<ShowPopupAsyncCommand>()->Run(L::Format("update_goonline"), PopupType::ErrorNeedsMigration);
    ApplicationRestarter::Run();
    // The restart destroys the current application root and starts the whole sequence again, so
    // nothing below may run.
    co_return;
  }
  WebGLBridge::ProgressSet(1.f);
  WebGLBridge::ProgressHide();
  co_yield factory.Get<ShowGDPRPopupAsyncCommand>()->Run();
  if (self->_mainPlayer->ShouldShowInitialWelcomeScreen()) {
    if (engine::PlayerPrefs::Instance().HasKey(FoundMigrateableDataKey))
      ZynDebug::LogWarning("[LegacyDataMigration]", "Found migration data but loading welcome");
    // Comes before the wait, so the splash can fade while the welcome routine runs.
    SplashScreen::Dismiss();
    co_yield factory.Get<LoadWelcomeAsyncCommand>()->Run();
    co_return;
  }
  // The loader is optional, and so is its routine; the gift link is handled in either case.
  if (self->_mainScreen) {
    if (auto load = self->_mainScreen->Run(false)) co_yield load;
  }
  self->_facebookManager->HandleGiftLink();
}
