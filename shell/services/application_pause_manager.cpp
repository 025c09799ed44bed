/*
 * Reacts to the application's pause changes: going into a pause is only logged, coming back runs
 * the resume work.
 */
#include "shell/services/application_pause_manager.h"

#include "foundation/logging/error_service.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/services/increase_game_session_count_command.h"

void ApplicationPauseManager::OnApplicationPause(bool paused) {
  ZynDebug::Log(std::string("[APP] paused: ") + (paused ? "True" : "False"));
  if (paused) return;
  // During a store purchase the return does not count as a new session, but the interstitial
  // refresh below still runs.
  if (!_iapController->IsStorePurchasing()) StartNewGameSession();
  _commandFactory->Get<RefreshInterstitialAdCommand>()->Execute();
}

void ApplicationPauseManager::StartNewGameSession() {
  _facebookManager->HandleGiftLink();
  // Its handle is not waited for, so the session count and the steps after it do not depend on the
  // synchronisation having finished.
  _commandFactory->Get<SynchronizeBackendAsyncCommand>()->ExecuteAsync(false, TimeoutBehaviourType::DiscardFromQueue);
  _commandFactory->Get<IncreaseGameSessionCountCommand>()->Execute();
  ErrorService::Instance()->NotifySessionStart();
  _videoManager->SetXpBoostPopupSeen(false);
  _commandFactory->Get<RefreshVideoAdsCommand>()->Execute();
  _promotionManager->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLogin);
}
