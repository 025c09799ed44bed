/*
 * Builds the injection context of the running game, fills it from a numbered table of bindings
 * followed by the seam table, and starts the coroutine that leads to the first screen.
 * RegisterApplicationScene assembles the object while it is inactive and sets its component
 * references, because Awake reads them as soon as the object is activated. BindServices first
 * creates the objects the application itself holds, then runs the rows that publish them;
 * injection follows only when both tables are through. Pause events are passed on once start-up
 * has finished, and OnDestroy writes pending state out while the context still exists.
 */
#include "app/application.h"

#include "app/app_seams.h"
#include "app/offline_stand_ins.h"
#include "app/social_bindings.h"
#include "economy/backend/backend.h"
#include "economy/boosts/boost_configurations.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_builder.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_state_change_manager.h"
#include "meta/popup_queue/cooldowns.h"
#include "meta/popup_providers/notification_providers.h"
#include "meta/popup_queue/pending_notifications.h"
#include "meta/events/regular_events_model.h"
#include "meta/rewards/spinning_wheel_configuration.h"
#include "platform_client/offline/offline_config_client.h"
#include "shell/audio/audio_manager.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/backend_sync_updates.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/services/update_checker.h"
#include "shell/services/vyx_service.h"
#include "shell/settings/free_boosts_granting_service.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/startup/initialize_subsystems_async_command.h"
#include "shell/startup/load_initial_scene_async_command.h"
#include "shell/startup/startup_neighbours.h"
#include "shell/ads_overlay/ad_simulation_overlay.h"
#include "shell/environment/vyx_environment.h"
#include "social/ads/video_ads_manager.h"
#include "social/ads/video_ads_service.h"
#include "social/image_cache/image_cache_service.h"
#include "social/life_requests/life_requests_service.h"
#include "social/notifications/desktop_notifications.h"
#include "social/notifications/game_daily_local_notification.h"
#include "social/notifications/game_local_notifications.h"
#include "sdk/support_desk/web_support_desk.h"
#include "social/offline/offline_social_services.h"
#include "social/support_desk/helpshift_service.h"
#include "social/session/facebook_integration_service.h"
#include "social/session/facebook_manager.h"
#include "telemetry/attribution/adjust_service.h"
#include "telemetry/funnel/funnel_tracking.h"
#include "telemetry/payment_tracking/game_payment_tracking_calls.h"
#include "telemetry/tournament_tracking/game_tournament_tracking.h"
#include "telemetry/offline/offline_tracking.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/models/team_battle_model.h"
#include "tournaments/models/weekly_tournament_model.h"
#include "tournaments/team_battle/charm_upgrade_watcher.h"
#include "meta/missions/mission_purchases_manager.h"
#include "meta/missions/missions_manager.h"
#include "meta/offers/offer_manager.h"
#include "meta/promotions/promotion_manager.h"

namespace {

using Row = ApplicationBinding;

// T is the type that others ask for and Impl the class that is created; with one argument they are
// the same. For example, row 12 makes a GameWeeklyTournamentModel and binds it as
// WeeklyTournamentModel. The object is made when the row runs, not when the table is built, so a
// restarted application does not inherit the old one.
template <class T, class Impl = T>
Row New(int number, const char* name) {
  return {number, name, [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
            injector.Bind<T>(std::make_shared<Impl>());
          }};
}

// One object bound under its own class and an interface (the commands ask for either).
template <class Interface, class T>
Row NewUnderBoth(int number, const char* name) {
  // Two separate New rows would create two objects whose state drifts apart. With row 8, a change
  // made through IBackend is visible to code that asked for Backend, because both keys lead to the
  // same instance.
  return {number, name, [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
            auto object = std::make_shared<T>();
            injector.Bind<Interface>(object);
            injector.Bind<T>(object);
          }};
}

// A holder's service, or a fresh Fallback when no holder exists (tests without a launcher).
template <class T, class Fallback = T>
Row FromHolder(int number, const char* name, std::shared_ptr<T> DontEverDestroyServices::*held) {
  // The lambda captures a pointer to a member, which names a field and not an object. The field is
  // therefore read from whichever holder is passed when the row runs, and the static table keeps
  // no service alive.
  return {number, name, [held](Application&, Injection::Injector& injector, DontEverDestroyServices* holder) {
            std::shared_ptr<T> service = holder ? holder->*held : nullptr;
            // The fallback also covers a holder whose field is still empty, so the bound service
            // is not null in either case. Where T is an interface, Fallback has to name a concrete
            // class, as row 37 does with AdjustService.
            injector.Bind<T>(service ? service : std::make_shared<Fallback>());
          }};
}

}  // namespace

// The table is built once and shared by each application that starts in this process. Its rows are
// recipes: they capture no service, so running them again after a soft restart fills the new
// context with new objects. Order matters where a row asks the injector for something bound
// earlier, as row 25 does with the missions manager of row 19.
const std::vector<ApplicationBinding>& ApplicationBindings() {
  static const std::vector<Row> rows = {
      {1, "AppVersionService",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // Publishes the object that BindServices created, so injected users share the one that
         // SetupVersionNumber updates.
         injector.Bind<AppVersionService>(app.versionService());
       }},
      {2, "CoroutineRunner",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // The runner is a component owned by its game object, hence a binding by reference. The
         // reference is followed here, so the scene must have set _coroutineRunner before Awake;
         // the same holds for the scheduler in row 3 and the input blocker in row 6.
         injector.BindReference<Foundation::CoroutineRunner>(*app._coroutineRunner);
       }},
      {3, "Scheduler",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.BindReference<Services::Scheduler>(*app._scheduler);
       }},
      {4, "IHelpshiftService",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IHelpshiftService>(app._supportService);
       }},
      {5, "CommandFactory",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // This is the same factory that LoadDefaultScene uses to fetch the start-up commands.
         injector.Bind<CommandFactory>(app.sharedCommandFactory());
       }},
      {6, "IBlockInputEngine",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.BindReference<IBlockInputEngine>(*app._blockInput);
       }},
      {7, "EffectManager", &BindEffectManager},
      NewUnderBoth<IBackend, Backend>(8, "IBackend"),
      NewUnderBoth<IMainPlayer, MainPlayer>(9, "IMainPlayer"),
      New<ViewModelController, PlayerViewModelController>(10, "ViewModelController"),
      New<TournamentNavigation>(11, "TournamentNavigation"),
      New<WeeklyTournamentModel, GameWeeklyTournamentModel>(12, "WeeklyTournamentModel"),
      New<GlobalTournamentModel, GameGlobalTournamentModel>(13, "GlobalTournamentModel"),
      {14, "TeamBattleModel",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The battle model also merges the end-of-round answers of a battle round.
         auto model = std::make_shared<GameTeamBattleModel>();
         // With a second object under the other key, the answers of a finished round would be
         // merged into a model that nobody asking for TeamBattleModel ever sees.
         injector.Bind<TeamBattleModel>(model);
         injector.Bind<TeamBattleEndOfRoundUpdates>(model);
       }},
      New<TeamBattleConfiguration>(15, "TeamBattleConfiguration"),
      {16, "TeamBattleCharmUpgradeAnimations",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The post-round screens ask the same watcher whether an upgrade is due.
         auto watcher = std::make_shared<GameTeamBattleCharmUpgradeAnimations>();
         injector.Bind<TeamBattleCharmUpgradeAnimations>(watcher);
         injector.Bind<CharmUpgradeWatch>(watcher);
       }},
      New<ModalSceneManager>(17, "ModalSceneManager"),
      {18, "IPendingNotifications",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The queue is given the function that makes the providers, not finished providers. The
         // same queue is bound under both keys, so the one that OnDestroy finds through the
         // interface is also the one used under its own class.
         auto queue = std::make_shared<PendingNotifications>(&MakeNotificationProviders);
         injector.Bind<IPendingNotifications>(queue);
         injector.Bind<PendingNotifications>(queue);
       }},
      NewUnderBoth<IMissionsManager, MissionsManager>(19, "IMissionsManager"),
      New<IRegularEventsModel, RegularEventsModel>(20, "IRegularEventsModel"),
      NewUnderBoth<IPromotionManager, PromotionManager>(21, "IPromotionManager"),
      NewUnderBoth<IOfferManager, OfferManager>(22, "IOfferManager"),
      New<IImageCacheService, ImageCacheService>(23, "IImageCacheService"),
      New<ILifeRequestsService, LifeRequestsService>(24, "ILifeRequestsService"),
      {25, "IMissionPurchasesManager",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The manager offers its purchases; the purchases call back into the manager.
         auto purchases = std::make_shared<MissionPurchasesManager>();
         injector.Bind<IMissionPurchasesManager>(purchases);
         // Needs row 19 to have run, otherwise there is no manager to connect. The manager gets a
         // raw pointer, so it does not share ownership of the purchases; the binding just above
         // keeps them alive.
         if (auto missions = injector.GetInstance<MissionsManager>()) missions->SetPurchasesManager(purchases.get());

       }},
      {26, "IVideoAdsService",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // BindServices has made sure this is set: it is either the service assigned before Awake
         // or the application's own.
         injector.Bind<IVideoAdsService>(app._videoAdsService);
       }},
      {27, "IVideoAdsManager",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // BindServices creates the manager only together with its own video service. If a test
         // assigns just _videoAdsService before Awake, the manager stays null and the offline one
         // is bound here.
         if (app._videoAdsManager) injector.Bind<IVideoAdsManager>(app._videoAdsManager);
         else injector.Bind<IVideoAdsManager>(std::make_shared<OfflineVideoAdsManager>());
       }},
      New<IBoostConfigurations, BoostConfigurations>(28, "IBoostConfigurations"),
      {29, "IFacebookIntegrationService",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         // The SDK layer the integration service and the social commands talk to.
         injector.Bind<sdk::ISocialSdk>(MakeDesktopSocialSdk());
         injector.Bind<IFacebookIntegrationService>(std::make_shared<FacebookIntegrationService>());
       }},
      {30, "IFacebookManager",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IFacebookManager>(app.facebookManager());
       }},
      New<IFreeBoostsGrantingService, FreeBoostsGrantingService>(31, "IFreeBoostsGrantingService"),
      NewUnderBoth<IExperienceCalculator, ExperienceCalculator>(32, "ExperienceCalculator"),
      {33, "IInterstitialAdsService",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // Same rule as row 27: with the application's own ads this is the very object bound as
         // the video service, and when nothing was set the offline service takes its place.
         if (app._interstitialAdsService) injector.Bind<IInterstitialAdsService>(app._interstitialAdsService);
         else injector.Bind<IInterstitialAdsService>(std::make_shared<OfflineInterstitialAdsService>());
       }},
      New<GameFeatures>(34, "GameFeatures"),
      FromHolder<IAPModel>(35, "IAPModel", &DontEverDestroyServices::iapModel),
      FromHolder<IAPController>(36, "IAPController", &DontEverDestroyServices::iapController),
      FromHolder<IAdjustService, AdjustService>(37, "IAdjustService", &DontEverDestroyServices::attributionService),
      NewUnderBoth<SpinningWheelConfiguration, MetaSpinningWheelConfiguration>(38, "SpinningWheelConfiguration"),
      {39, "IAchievementManager",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         injector.Bind<IAchievementManager>(MakeDesktopAchievements());
       }},
      New<TournamentTracking, GameTournamentTracking>(40, "TournamentTracking"),
      FromHolder<TrackingService>(41, "TrackingService", &DontEverDestroyServices::trackingService),
      FromHolder<LifeRefillManager>(42, "LifeRefillManager", &DontEverDestroyServices::LifeRefillManager),
      New<UpdateChecker>(43, "UpdateChecker"),
      New<IFunnelTracking, FunnelTracking>(44, "IFunnelTracking"),
      New<GameSynchronizationTracker>(45, "GameSynchronizationTracker"),
      New<NetworkStateChangeManager>(46, "NetworkStateChangeManager"),
      New<BackendSyncUpdates>(47, "BackendSyncUpdates"),
      {48, "LocalNotifications",
       [](Application&, Injection::Injector& injector, DontEverDestroyServices*) {
         InstallDesktopNotifications();
         injector.Bind<LocalNotifications>(std::make_shared<GameLocalNotifications>());
       }},
      New<DailyLocalNotification, GameDailyLocalNotification>(49, "DailyLocalNotification"),
      New<UserSettings>(50, "UserSettings"),
      New<TournamentModelMapping>(51, "TournamentModelMapping"),
      New<PaymentTrackingCalls, GamePaymentTrackingCalls>(52, "PaymentTrackingCalls"),
      NewUnderBoth<CooldownsStore, Cooldowns>(53, "Cooldowns"),
      New<HudControllerService>(54, "HudControllerService"),
      New<AbTestingService>(55, "AbTestingService"),
      New<ConfigService>(56, "ConfigService"),
      {57, "ApplicationPauseManager",
       [](Application& app, Injection::Injector& injector, DontEverDestroyServices*) {
         // Injected users receive the same manager that OnApplicationPause forwards to, so both
         // sides see one pause state.
         injector.Bind<ApplicationPauseManager>(app.pauseManager());
       }},
  };
  return rows;
}

// Needs the context, which Awake creates, and finds services only once BindServices has run.
void Application::Inject(Injection::Injectable& object) { _context->Injector.Inject(object); }

// The order of the steps is fixed. The context must exist before anything can be bound, all
// bindings must exist before fields are filled, and the version is recorded before the first
// start-up command is run.
void Application::Awake() {
  // The start-up goes on to load further scenes, and the application with its context has to
  // outlive those loads.
  engine::Object::DontDestroyOnLoad(&gameObject());
  _context = std::make_unique<ApplicationContext>();
  BindServices();
  InjectApplication();
  SetupVersionNumber();
  // The start-up spreads over later frames, so Awake returns before it is done; the handle lets
  // others wait for it.
  loading_ = StartCoroutine(LoadDefaultScene());
}

// Runs in two halves. First come the objects kept in members, because rows 1, 4, 5, 26, 27, 30, 33
// and 57 only read those members; then come the rows themselves. A member that is created after
// the loops would be bound as null.
void Application::BindServices() {
  // Without a launcher there is no holder and the rows receive null, which FromHolder answers with
  // its fallbacks.
  auto holder = DontEverDestroyServices::FindInstance();
  DontEverDestroyServices* held = holder ? holder.Get() : nullptr;
  // The factory is built on this context's injector, so it belongs to this application and is made
  // anew after a restart.
  _commandFactory = std::make_shared<CommandFactory>(_context->Injector);
  _versionService = std::make_shared<AppVersionService>();
  _facebookManager = std::make_shared<FacebookManager>();
  _applicationPauseManager = std::make_shared<ApplicationPauseManager>();
  // A service assigned before Awake is kept, which lets a test supply its own. The ads below
  // follow the same rule.
  if (!_supportService)
    _supportService = std::make_shared<HelpshiftService>(
        std::make_shared<sdk::WebSupportSdk>(sdk::WebSupportSdk::SiteFromEnvironment()),
        std::make_shared<sdk::DesktopAppPlatform>());
  if (!_videoAdsService) {
    // The ad mediation (on the desktop its simulation, GAME_ADS_SIMULATION); offline it
    // answers Error and nothing plays.
    VideoAdsService::Settings adsSettings;
    // The overlay is installed from this hook, not during binding, so setting up the service does
    // not touch it.
    adsSettings.beforeShow = [] { AdSimulationOverlay::Install(); };
    // True for the production environment alone; any other environment type gives false.
    adsSettings.production = VyxEnvironment::Env() == VyxEnvironment::Type::PRODUCTION;
    // Read once, by Initialize, in the third start-up stage.
    adsSettings.personalisedAds = [context = _context.get()] {
      auto settings = context->Injector.GetInstance<UserSettings>();
      // Missing settings count as a no, so personalised ads need both the settings object and the
      // player's choice in it.
      return settings && settings->TailoredAds();
    };
    // One object fills the video and the interstitial role, and the manager is built on it as
    // well. Creating a separate service for interstitials would add a second listener to the
    // mediation.
    auto ads = std::make_shared<VideoAdsService>(std::move(adsSettings));
    _videoAdsManager = std::make_shared<VideoAdsManager>(ads);
    _videoAdsService = ads;
    _interstitialAdsService = ads;
  }
  // Rows run strictly in list order; the number in a row is not used for sorting. Moving a row
  // therefore changes what earlier and later rows can find in the injector.
  for (const ApplicationBinding& row : ApplicationBindings()) row.bind(*this, _context->Injector, held);
  for (const ApplicationBinding& row : ApplicationSeamBindings()) row.bind(*this, _context->Injector, held);
}

void Application::InjectApplication() {
  // Must wait until both tables have been run, because a service from one table may need a type
  // that the other one binds.
  _context->Injector.PostBindings();
  // The audio manager is created outside this context and is not in either table, so its fields
  // are filled by hand. It may be absent, and then there is nothing to fill.
  if (AudioManager* audio = AudioManager::Instance()) _context->Injector.Inject(*audio);
}

void Application::SetupVersionNumber() { _versionService->CheckLastVersionAndUpdate(); }

// The second command is fetched only after the first has finished, so the first screen is chosen
// with the subsystems already initialised.
engine::Coroutine Application::LoadDefaultScene() {
  co_yield _commandFactory->Get<InitializeSubsystemsAsyncCommand>()->Run();
  co_yield _commandFactory->Get<LoadInitialSceneAsyncCommand>()->Run();
  // Set last, so a start-up that is cut short at either wait leaves it false and pause events stay
  // blocked.
  _initialized = true;
}

// Events that arrive too early are dropped, not kept for later. If the game is paused during
// initialisation and resumed after it, the pause manager sees only the call with false, so it has
// to cope with a resume that had no pause before it.
void Application::OnApplicationPause(bool paused) {
  if (_initialized) _applicationPauseManager->OnApplicationPause(paused);
}

void Application::OnDestroy() {
  // A soft restart drops this context: what the player and the call queue hold goes to
  // storage first, so the next application reads it back.
  if (!_context) return;
  // Checking the binding first avoids asking for a player that was never bound, as when the object
  // goes away before row 9 has run. Row 9 binds the player under its class as well, which is why
  // it can be looked up directly here.
  if (_context->Injector.HasOwnBinding(std::type_index(typeid(MainPlayer))))
    _context->Injector.GetInstance<MainPlayer>()->FlushPendingSave();
  // Flush is called on the concrete class, so the interface is cast back to Backend. If another
  // implementation was bound, the cast gives null and the flush is skipped.
  if (_context->Injector.HasOwnBinding(std::type_index(typeid(IBackend))))
    if (auto backend = std::dynamic_pointer_cast<Backend>(_context->Injector.GetInstance<IBackend>()))
      backend->Flush();
  // The providers are released while the context is still there, before the members of this object
  // are destroyed.
  if (_context->Injector.HasOwnBinding(std::type_index(typeid(IPendingNotifications))))
    if (auto queue = std::dynamic_pointer_cast<PendingNotifications>(_context->Injector.GetInstance<IPendingNotifications>()))
      queue->ReleaseProviders();
}

// Only stores the builder. The function inside runs each time the scene is loaded, so a soft
// restart gets a new root, new components and a new Application.
void RegisterApplicationScene() {
  engine::SceneManager::RegisterScene(kApplicationScene, [](engine::Scene) {
    // Made inactive and woken at the end, so the application object finds its
    // components set when it binds them.
    auto root = engine::GameObject::Create("Application");
    root->SetActive(false);
    root->AddComponent<StartRoot>();
    // The returned references are kept because the Application component, which needs them, does
    // not exist yet.
    auto runner = root->AddComponent<Foundation::CoroutineRunner>();
    auto scheduler = root->AddComponent<Services::Scheduler>();
    auto blocker = root->AddComponent<BlockInputEngine>();
    blocker->contextNameForDebug = "Application";
    auto blockerImage = engine::GameObject::Create("InputBlocker");
    blockerImage->transform().SetParent(&root->transform(), false);
    // The image starts out inactive, and being a child of the root it does not become active when
    // the root is switched on.
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    // The effect manager has to be in place before the root is activated, since row 7 searches for
    // it during Awake and binds nothing if it is missing.
    AddApplicationSceneComponents(*root);
    // The application object last: it binds the components above when it wakes.
    auto app = root->AddComponent<Application>();
    // Rows 2, 3 and 6 follow these three references while binding. The support and ads members are
    // left empty on purpose here, and BindServices then creates the application's own.
    app->_coroutineRunner = runner;
    app->_scheduler = scheduler;
    app->_blockInput = blocker;
    // Waking the root runs Awake and with it all the bindings, so anything set on the application
    // after this line would come too late for them.
    root->SetActive(true);
  });
}
