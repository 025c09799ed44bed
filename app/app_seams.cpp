/*
 * Supplies a second table of injection bindings, the effects canvas of the application object and
 * the screen registrations of the start-up. Application::BindServices runs these rows after its
 * own table and hands each one the injector and the persistent services holder, which may be null.
 * The operations at the top hold no command of their own: they fetch one from the command factory
 * each time they run, so player level and unlocked features are judged at that moment.
 * AddApplicationSceneComponents has to run before the application object wakes, because
 * BindEffectManager looks among its children for the effect manager created there.
 */
#include "app/app_seams.h"

#include "app/application.h"
#include "app/boost_selection_adapter.h"
#include "app/first_screen_stand_ins.h"
#include "engine/ui/canvas.h"
#include "shell/effects/effect_manager.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/menu_modals/spinning_wheel_timers.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "round/boost_selection/boost_selection_root.h"
#include "economy/commands/login_commands.h"
#include "economy/commands/purchase_commands.h"
#include "economy/commands/round_settlement_service.h"
#include "economy/commands/synchronize_commands.h"
#include "economy/neighbours/meta_services.h"
#include "economy/neighbours/telemetry_calls.h"
#include "telemetry/tournament_tracking/tournament_round_tracking_calls.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/pause/pause_menu_root.h"
#include "shell/splash/splash_screen.h"
#include "app/offline_stand_ins.h"
#include "meta/events/event_info_root.h"
#include "meta/lives_and_ads/ad_offer_root.h"
#include "shell/ads_overlay/ad_simulation_overlay.h"
#include "meta/lives_and_ads/get_lives_root.h"
#include "meta/lives_and_ads/meta_store_screens.h"
#include "meta/missions_screen/missions_root.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "meta/wheels/wheel_commands.h"
#include "meta/post_round/meta_post_round_screens.h"
#include "meta/progress_screens/progress_screens.h"
#include "meta/score_result/score_result_screen.h"
#include "meta/promotions/promotion_screens.h"
#include "meta/sales/sales_screens.h"
#include "meta/shops/shop_screens.h"
#include "meta/store/desktop_store_confirmation.h"
#include "meta/store/store_iap_controller.h"
#include "tournaments/overview/all_tournaments_root.h"
#include "tournaments/team_battle/charm_popups.h"
#include "social/friend_selector/multi_friend_selector_root.h"
#include "social/inbox/inbox_root.h"
#include "meta/reward_popups/meta_reward_popups.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/config/vyx_config_client.h"
#include "platform_client/offline/offline_config_client.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "telemetry/game_tracking/client_tracking.h"
#include "telemetry/game_tracking/economy_tracking_calls.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/update/force_update_root.h"
#include "shell/welcome/welcome_root.h"

// Returns the command's own routine without a wrapper, so a caller that waits on it waits for the
// command itself.
engine::RoutinePtr WelcomeTutorialRound::Run() {
  return _commandFactory->Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->Run();
}

// The outcome is known only when the login routine has ended, so it travels back through a shared
// flag instead of the return value. Until then the flag keeps whatever the caller put in it, and
// callers should read it only after the returned routine finishes.
engine::RoutinePtr SocialLoginProcess::Run(TimeoutBehaviourType timeoutBehaviour, std::shared_ptr<bool> successful) {
  auto login = _commandFactory->Get<PerformFacebookLoginProcessAsyncCommand>();
  // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
  // the coroutine's frame and live as long as it does, whereas captures would sit in the temporary
  // lambda object, which is gone once this statement ends and the routine may still be suspended.
  return [](std::shared_ptr<PerformFacebookLoginProcessAsyncCommand> login, TimeoutBehaviourType behaviour,
            std::shared_ptr<bool> successful) -> engine::Coroutine {
    // The frame's shared pointer keeps the command alive across this wait, so its result can still
    // be read afterwards.
    co_yield login->Run(behaviour);
    // A null flag is allowed and means the caller does not need the outcome.
    if (successful) *successful = login->Successful;
  }(login, timeoutBehaviour, std::move(successful)).Share();
}

// Chooses the first screen by player level. At level 1 the result is the tutorial round and
// openTournaments is ignored, even when true; at level 2 the main menu loads and receives the flag
// unchanged.
engine::RoutinePtr MainScreenLoader::Run(bool openTournaments) {
  if (_mainPlayer->Level() == 1) {
    // Only the tutorial path dismisses the splash screen here; the main menu path returns its
    // command's routine with the splash untouched.
    SplashScreen::Dismiss();
    return _commandFactory->Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->Run();
  }
  // The unlock state is read now, when the load is requested, and passed on as a plain value.
  return _commandFactory->Get<LoadMainMenuAsyncCommand>()->Run(_gameFeatures->IsUnlocked(GameFeature::MainMenu),
                                                                openTournaments);
}

// Row 7 of the main table calls this while the application object is waking. The component belongs
// to its game object, so it is bound by reference and not through a shared pointer. When no effect
// manager is found, the row binds nothing and start-up goes on.
void BindEffectManager(Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
  if (auto effects = app.gameObject().GetComponentInChildren<EffectManager>(true)) injector.BindReference<EffectManager>(*effects);
}

// The fly effects on a canvas of their own, above the screens, through the UI camera.
void AddApplicationSceneComponents(engine::GameObject& root) {
  auto holder = engine::GameObject::Create("Effects");
  holder->transform().SetParent(&root.transform(), false);
  auto canvas = holder->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->sortingOrder = 300;
  // The camera belongs to the persistent services object. Without that object, as in tests, the
  // canvas simply gets no camera assigned here.
  if (auto services = DontEverDestroyServices::FindInstance()) canvas->worldCamera = services->UiCamera;
  // The manager sits on the child and not on the root, which is why BindEffectManager searches the
  // children.
  holder->AddComponent<EffectManager>();
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its rows carry the number 0 because their position in the list sets their order.
// They hold functions and no services, so each application that runs them gets fresh objects.
const std::vector<ApplicationBinding>& ApplicationSeamBindings() {
  static const std::vector<ApplicationBinding> rows = {
      {0, "ITracking",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<ITracking>(std::make_shared<ClientTracking>());
       }},
      {0, "IConfigClientFactory",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The platform's configuration once the launcher has set the platform client up.
         if (VYX::IsInitialized())
           injector.Bind<IConfigClientFactory>(std::make_shared<VyxConfigClientFactory>());
         else
           injector.Bind<IConfigClientFactory>(std::make_shared<OfflineConfigClientFactory>());
       }},
      {0, "ISynchronizeBackendOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // With a game server to talk to, the full synchronisation; else the offline one.
         if (BackendSettings::FromBuildAndEnvironment().Usable())
           injector.Bind<ISynchronizeBackendOperation>(std::make_shared<SynchronizeBackend>());
         else
           injector.Bind<ISynchronizeBackendOperation>(std::make_shared<OfflineSynchronizeBackend>());
       }},
      {0, "ILoadMainScreenOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // Created without arguments: the player, features and command factory that Run uses have
         // to be injected before anyone calls it.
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
         // The row's name mentions one type but the row binds two. The name is a label, so look at
         // the Bind calls to see what a row provides.
         injector.Bind<IRoundSettlement>(std::make_shared<RoundSettlement>());
         injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
       }},
      {0, "TrackingCalls",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // No type called TrackingCalls is bound here; the label covers both tracking interfaces.
         injector.Bind<EconomyTrackingCalls>(std::make_shared<GameEconomyTrackingCalls>());
         injector.Bind<TournamentRoundTracking>(std::make_shared<TournamentRoundTrackingCalls>());
       }},
      {0, "IBoostSelectionServices",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IBoostSelectionServices>(std::make_shared<BoostSelectionAdapter>());
       }},
      {0, "TournamentsScreen",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<TournamentsScreen>(std::make_shared<GameTournamentsScreen>());
         injector.Bind<PostRoundScreens>(std::make_shared<MetaPostRoundScreens>());
         injector.Bind<SpinningWheelTimers>(std::make_shared<MetaSpinningWheelTimers>());
       }},
      {0, "RewardPopups",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<RewardPopups>(std::make_shared<MetaRewardPopups>());
         injector.Bind<EventInfoScreen>(std::make_shared<MetaEventInfoScreen>());
         injector.Bind<StoreScreens>(std::make_shared<MetaStoreScreens>());
       }},
      {0, "PromotionScreens",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The promotion interface is served by the class from the sales screens, so a change to
         // MetaSalesScreens also reaches whoever asks for PromotionScreens.
         injector.Bind<PromotionScreens>(std::make_shared<MetaSalesScreens>());
       }},
      {0, "DesktopStoreConfirmation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices* holder) {
         // The desktop store asks the player on its own screen.
         auto confirmation = std::make_shared<DesktopStoreConfirmation>();
         // Bound before the store is looked up, so the confirmation can be injected even when
         // there is no desktop store to install it on.
         injector.Bind<DesktopStoreConfirmation>(confirmation);
         // Each step may come out null and the next one passes that on: without a holder there is
         // no controller, without a controller no store, and Install is skipped. The same happens
         // when the holder's controller is of another class.
         auto controller = holder ? std::dynamic_pointer_cast<StoreIAPController>(holder->iapController) : nullptr;
         // Only a desktop store receives the confirmation; with any other store behind the
         // controller, this row leaves that store as it is.
         if (auto desktop = controller ? std::dynamic_pointer_cast<sdk::DesktopStore>(controller->store()) : nullptr)
           confirmation->Install(*desktop);
       }},
      {0, "TailoredAdsPopups",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<TailoredAdsPopups>(std::make_shared<ConsentTailoredAdsPopups>());
       }},
      {0, "InboxScreen",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<InboxScreen>(std::make_shared<SocialInboxScreen>());
         injector.Bind<MultiFriendSelectorScreen>(std::make_shared<SocialMultiFriendSelectorScreen>());
       }},
      {0, "MissionsScreen",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<MissionsScreen>(std::make_shared<MetaMissionsScreen>());
         injector.Bind<SpinningWheelScreen>(std::make_shared<MetaSpinningWheelScreen>());
       }},
      {0, "IGrantFreeBoostsOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IGrantFreeBoostsOperation>(std::make_shared<GrantFreeBoosts>());
       }},
      {0, "IFacebookLoginProcessOperation",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IFacebookLoginProcessOperation>(std::make_shared<SocialLoginProcess>());
       }},
  };
  return rows;
}

// Has to run before the first of these screens is loaded. The blueprint goes first so that it is
// in place whenever the round's screen is built.
void RegisterStartUpScreens() {
  // The board clock's blueprint, which the round's screen copies when it is built.
  InputModules::RegisterEngineBlueprint();
  RegisterForceUpdateScreen();
  RegisterWelcomeScreen();
  RegisterErrorOverlayScreen();
  RegisterConsentPopupScreens();
  RegisterIngameScreen();
  RegisterPauseMenuScreen();
  RegisterBoostSelectionScreen();
  RegisterRewardPopupScreens();
  RegisterEventInfoScreen();
  RegisterShopScreens();
  // Belongs with the DesktopStoreConfirmation row above, whose object asks the player on a screen
  // of its own.
  RegisterDesktopStoreConfirmScreen();
  RegisterGetLivesScreen();
  RegisterAdOfferScreen();
  // Belongs with the beforeShow hook in Application::BindServices, which installs this overlay
  // ahead of an ad.
  RegisterAdSimulationOverlayScreen();
  RegisterSalesScreens();
  RegisterAllTournamentsScreen();
  RegisterInboxScreen();
  RegisterMultiFriendSelectorScreen();
  RegisterMissionsScreen();
  RegisterSpinningWheelScreens();
  RegisterScoreResultScreen();
  RegisterProgressScreens();
}
