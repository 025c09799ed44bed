#include "app/app_seams.h"

#include "app/application.h"
#include "app/boost_selection_adapter.h"
#include "app/first_screen_stand_ins.h"
#include "round/boost_selection/boost_selection_root.h"
#include "economy/commands/purchase_commands.h"
#include "economy/commands/round_settlement_service.h"
#include "economy/neighbours/telemetry_calls.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/pause/pause_menu_root.h"
#include "shell/splash/splash_screen.h"
#include "app/offline_stand_ins.h"
#include "platform_client/offline/offline_config_client.h"
#include "telemetry/offline/offline_tracking.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/update/force_update_root.h"
#include "shell/welcome/welcome_root.h"

engine::RoutinePtr WelcomeTutorialRound::Run() {
  return _commandFactory->Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->Run();
}

engine::RoutinePtr MainScreenLoader::Run(bool /*openTournaments*/) {
  if (_mainPlayer->Level() == 1) {
    SplashScreen::Dismiss();
    return _commandFactory->Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->Run();
  }
  // Until the main menu is part of the build, its weekly play button stands in for it.
  engine::Log::Info("[UI] MainMenu is not part of this build: the weekly tournament's play");
  SplashScreen::Dismiss();
  _commandFactory->Get<PlayTournamentCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
  return nullptr;
}

void BindEffectManager(Application&, Injection::Injector&, DontEverDestroyServices*) {}

void AddApplicationSceneComponents(engine::GameObject&) {}

const std::vector<ApplicationBinding>& ApplicationSeamBindings() {
  static const std::vector<ApplicationBinding> rows = {
      {0, "ITracking",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ITracking>(std::make_shared<OfflineTracking>());
       }},
      {0, "IConfigClientFactory",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IConfigClientFactory>(std::make_shared<OfflineConfigClientFactory>());
       }},
      {0, "ISynchronizeBackendOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ISynchronizeBackendOperation>(std::make_shared<OfflineSynchronizeBackend>());
       }},
      {0, "ILoadMainScreenOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ILoadMainScreenOperation>(std::make_shared<MainScreenLoader>());
       }},
      {0, "ILoadWelcomeTutorialOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ILoadWelcomeTutorialOperation>(std::make_shared<WelcomeTutorialRound>());
       }},
      {0, "MainMenuHooks",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<MainMenuHooks>(std::make_shared<MainMenuHooksOnLoader>());
       }},
      {0, "IRoundSettlement",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IRoundSettlement>(std::make_shared<RoundSettlement>());
         injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
       }},
      {0, "TrackingCalls",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<TrackingCalls>(std::make_shared<TrackingCalls>());
         injector.Bind<SendTournamentTrackingCalls>(std::make_shared<SendTournamentTrackingCalls>());
       }},
      {0, "IBoostSelectionServices",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IBoostSelectionServices>(std::make_shared<BoostSelectionAdapter>());
       }},
      {0, "IGrantFreeBoostsOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IGrantFreeBoostsOperation>(std::make_shared<GrantFreeBoosts>());
       }},
      {0, "IFacebookLoginProcessOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IFacebookLoginProcessOperation>(std::make_shared<OfflineLoginProcess>());
       }},
  };
  return rows;
}

void RegisterStartUpScreens() {
  RegisterForceUpdateScreen();
  RegisterWelcomeScreen();
  RegisterErrorOverlayScreen();
  RegisterConsentPopupScreens();
  RegisterIngameScreen();
  RegisterPauseMenuScreen();
  RegisterBoostSelectionScreen();
}
