#include "app/app_seams.h"

#include "app/application.h"
#include "app/first_screen_stand_ins.h"
#include "app/offline_stand_ins.h"
#include "platform_client/offline/offline_config_client.h"
#include "telemetry/offline/offline_tracking.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/update/force_update_root.h"
#include "shell/welcome/welcome_root.h"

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
         injector.Bind<ILoadMainScreenOperation>(std::make_shared<MainScreenStandIn>());
       }},
      {0, "ILoadWelcomeTutorialOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ILoadWelcomeTutorialOperation>(std::make_shared<WelcomeTutorialStandIn>());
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
}
