/*
 * Runs the whole initialisation as one coroutine over the injected services. The calls follow each
 * other within a frame except at two points, where the routine waits if the called service hands
 * back something to wait for. Loading progress is reported near the end, around the start of the
 * server synchronisation, and the video ads come last through a command of their own.
 */
#include "shell/startup/initialize_subsystems_async_command.h"

#include "foundation/network/network_helper.h"
#include "shell/localization/country_localization_service.h"
#include "shell/neighbours/synchronize_backend_async_command.h"

engine::RoutinePtr InitializeSubsystemsAsyncCommand::Run() {
  return Body(std::static_pointer_cast<InitializeSubsystemsAsyncCommand>(shared_from_this())).Share();
}

// The shared pointer is a by-value parameter, so the coroutine frame owns it and the command lives
// through both waits even if the caller drops it.
engine::Coroutine InitializeSubsystemsAsyncCommand::Body(std::shared_ptr<InitializeSubsystemsAsyncCommand> self) {
  // Stage 1.
  CountryLocalizationService::Instance().Initialize();
  self->_configService->Initialize();
  // An empty result means there is nothing to wait for, and stage 2 then starts in the same frame.
  if (auto social = self->_facebookManager->Initialize()) co_yield social;

  // Stage 2.
  self->_backend->Initialize();
  self->_cooldowns->Initialize();
  self->_paymentTrackingCalls->Initialize();
  self->_userSettings->Initialize();
  self->_missionsManager->Initialize();
  self->_boostConfigurations->Initialize();
  self->_mainPlayer->Initialize();
  self->_viewModelController->Initialize();
  self->_weeklyTournamentModel->Initialize();
  self->_globalTournamentModel->Initialize();
  self->_teamBattleConfiguration->Initialize();
  self->_teamBattleModel->Initialize();
  self->_regularEventsModel->Initialize();
  self->_iapController->Initialize();
  if (auto background = self->_modalSceneManager->LoadModalBackground()) co_yield background;

  // Stage 3.
  self->_pendingNotifications->Initialize();
  self->_charmUpgradeAnimations->Initialize();
  self->_videoAdsService->Initialize();
  self->_supportService->Initialize();
  self->_tournamentNavigation->Initialize();
  self->_achievementManager->Initialize();
  self->_promotionManager->Initialize();
  self->_offerManager->Initialize();
  self->_tournamentTracking->Initialize();
  self->_experienceCalculator->Initialize();
  self->_gameFeatures->Initialize();
  self->_freeBoostsGrantingService->Initialize();
  self->_funnelTracking->Initialize();
  self->_trackingService->OnApplicationReady();
  self->_lifeRefillManager->Initialize();
  self->_networkStateChangeManager->Initialize();
  self->_gameSynchronizationTracker->Initialize();
  self->_backendSyncUpdates->Initialize();
  self->_dailyLocalNotification->Initialize();
  self->_hudControllerService->Initialize();
  // The one service tested before use here; the start-up goes on without it.
  if (self->_attributionService) self->_attributionService->Initialize();
  self->_abTestingService->Initialize();
  WebGLBridge::ProgressSet(ProgressServicesReady);
  // The returned routine is dropped on purpose, so a slow game server does not hold up the first
  // screen.
  if (NetworkHelper::IsOnline())
    self->commandFactory()->Get<SynchronizeBackendAsyncCommand>()->ExecuteAsync(false,
                                                                               TimeoutBehaviourType::DiscardFromQueue);
  // Reported offline too, when no synchronisation was started.
  WebGLBridge::ProgressSet(ProgressSyncStarted);
  self->commandFactory()->Get<InitializeAdsServiceCommand>()->Execute();
}

void InitializeAdsServiceCommand::Execute() { _adsManager->Initialize(); }
