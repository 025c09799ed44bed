/*
 * Declares the command that initialises the launcher's services in a fixed order, and a small
 * second command that it runs as its last step. Injection fills the fields before Run is called;
 * Run then returns a routine for the caller to wait on, and that routine reads the services
 * through the command. The fields are grouped by stage, and within each group they stand in the
 * order in which the routine uses them.
 */
#pragma once
// The start-up's initialisation of the bound services in three stages. Every step is a
// plain call except the two waits: the social layer's initialisation (end of stage 1) and
// the modal background (end of stage 2). Background routines that services start in their
// initialisation are not waited for. Online, stage 3 starts the full synchronisation
// with the game server without waiting; offline it starts none.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/injection/injector.h"
#include "foundation/network/network_state_change_manager.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/economy_contracts/experience_calculator.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/i_offer_manager.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/backend_sync_updates.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/remote_config/config_service.h"
#include "shell/settings/free_boosts_granting_service.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"
#include "shell/startup/startup_neighbours.h"

// Has to be owned by a shared pointer, because Run obtains one to itself and passes it on to the
// routine.
class InitializeSubsystemsAsyncCommand : public BaseAsyncCommand {
 public:
  // Reported once the stage 3 services have been called, before the network is checked. The range
  // ends at 1, which the first-screen command reports, so both constants must stay below that and
  // in rising order.
  static constexpr float ProgressServicesReady = 0.9f;
  // Follows the synchronisation step without waiting for its result, so it says nothing about
  // whether the server answered.
  static constexpr float ProgressSyncStarted = 0.95f;

  // Each call creates a new routine that initialises everything again; nothing here remembers an
  // earlier run, so call it once per start-up.
  engine::RoutinePtr Run();

 private:
  // Static, so there is no implicit this: code added to the routine reaches the fields through
  // self, which also keeps them alive across the waits.
  static engine::Coroutine Body(std::shared_ptr<InitializeSubsystemsAsyncCommand> self);

  // Held as the start-up binds them; neither is used here.
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<IInterstitialAdsService> _interstitialAdsService;

  // Stage 1. The configuration is initialised before the social layer, and both come before any
  // service below. The country localisation also belongs to this stage but is a singleton, so it
  // has no field.
  std::shared_ptr<ConfigService> _configService;
  std::shared_ptr<IFacebookManager> _facebookManager;

  // Stage 2, with the game server's layer first. The order of the calls in the routine is what
  // counts; moving a field here changes nothing at start-up.
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<CooldownsStore> _cooldowns;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  std::shared_ptr<UserSettings> _userSettings;
  std::shared_ptr<IMissionsManager> _missionsManager;
  std::shared_ptr<IBoostConfigurations> _boostConfigurations;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<ViewModelController> _viewModelController;
  std::shared_ptr<WeeklyTournamentModel> _weeklyTournamentModel;
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<TeamBattleConfiguration> _teamBattleConfiguration;
  std::shared_ptr<TeamBattleModel> _teamBattleModel;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<IAPController> _iapController;
  // Ends stage 2: its background is loaded and waited for before the first stage 3 service is
  // called, so those services can count on that load having ended.
  std::shared_ptr<ModalSceneManager> _modalSceneManager;

  // Stage 3 runs without a wait from here to the last field.
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  std::shared_ptr<TeamBattleCharmUpgradeAnimations> _charmUpgradeAnimations;
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  std::shared_ptr<IHelpshiftService> _supportService;
  std::shared_ptr<TournamentNavigation> _tournamentNavigation;
  std::shared_ptr<IAchievementManager> _achievementManager;
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<IOfferManager> _offerManager;
  std::shared_ptr<TournamentTracking> _tournamentTracking;
  std::shared_ptr<IExperienceCalculator> _experienceCalculator;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFreeBoostsGrantingService> _freeBoostsGrantingService;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  // Not initialised like its neighbours but told that the application is ready, right after the
  // funnel tracking's initialisation.
  std::shared_ptr<TrackingService> _trackingService;
  std::shared_ptr<LifeRefillManager> _lifeRefillManager;
  std::shared_ptr<NetworkStateChangeManager> _networkStateChangeManager;
  std::shared_ptr<GameSynchronizationTracker> _gameSynchronizationTracker;
  std::shared_ptr<BackendSyncUpdates> _backendSyncUpdates;
  std::shared_ptr<DailyLocalNotification> _dailyLocalNotification;
  std::shared_ptr<HudControllerService> _hudControllerService;
  // May be empty: the routine skips it in that case, whereas it uses the other services of the
  // stages without a test.
  std::shared_ptr<IAdjustService> _attributionService;
  std::shared_ptr<AbTestingService> _abTestingService;

  // Names the base class first and then each field to be filled. A new service needs a field, an
  // entry here and a call in the routine; a shared pointer left out of the list would stay null
  // and fail at its first use.
  GAME_INJECT(BaseAsyncCommand, _injector, _interstitialAdsService, _configService, _facebookManager, _backend,
              _cooldowns, _paymentTrackingCalls, _userSettings, _missionsManager, _boostConfigurations, _mainPlayer,
              _viewModelController, _weeklyTournamentModel, _globalTournamentModel, _teamBattleConfiguration,
              _teamBattleModel, _regularEventsModel, _iapController, _modalSceneManager, _pendingNotifications,
              _charmUpgradeAnimations, _videoAdsService, _supportService, _tournamentNavigation, _achievementManager,
              _promotionManager, _offerManager, _tournamentTracking, _experienceCalculator, _gameFeatures,
              _freeBoostsGrantingService, _funnelTracking, _trackingService, _lifeRefillManager,
              _networkStateChangeManager, _gameSynchronizationTracker, _backendSyncUpdates, _dailyLocalNotification,
              _hudControllerService, _attributionService, _abTestingService)
};

// Stage 3's last step: the video-ads manager's initialisation.
class InitializeAdsServiceCommand : public BaseCommand {
 public:
  // Runs to its end within the call and returns nothing to wait for.
  void Execute();

 private:
  // A different interface from the video-ads service that stage 3 initialises earlier, so both
  // calls are needed.
  std::shared_ptr<IVideoAdsManager> _adsManager;
  GAME_INJECT(BaseCommand, _adsManager)
};

GAME_TYPE_NAME(InitializeSubsystemsAsyncCommand, "InitializeSubsystemsAsyncCommand")
GAME_TYPE_NAME(InitializeAdsServiceCommand, "InitializeAdsServiceCommand")
