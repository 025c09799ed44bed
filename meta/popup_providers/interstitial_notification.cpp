/*
 * Offers an interstitial ad between rounds and starts it. Initialize and each showing record the
 * played-round count, and a new ad is considered only once that count has changed.
 */
#include "meta/popup_providers/interstitial_notification.h"

#include "economy/commands/show_interstitial_ad_command.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "meta/popup_queue/pending_notifications.h"
#include "shell/neighbours/refresh_ads_commands.h"

InterstitialNotification::InterstitialNotification() : PlayedRounds(&PendingNotifications::TrackedPlayedRounds) {}

// Starting at 12 rounds, no ad is due until the count leaves 12.
void InterstitialNotification::Initialize() { _roundsAtLastInterstitial = PlayedRounds(); }

bool InterstitialNotification::HasNotification() {
  if (!_interstitialAdsService) return false;
  const InterstitialAdState state = _interstitialAdsService->GetInterstitialState();
  if (state != InterstitialAdState::OfferAvailable) {
    // Asking also prompts a refresh, so a later check may find an ad ready.
    if (_commandFactory) _commandFactory->Get<RefreshInterstitialAdCommand>()->Execute();
    return false;
  }
  ZynDebug::Log("[InterstitialNotification] Interstitial state: " + engine::EnumToString(state));
  return _gameFeatures && _gameFeatures->IsUnlocked(GameFeature::Interstitials) &&
         PlayedRounds() != _roundsAtLastInterstitial && NetworkHelper::IsOnline() && _userSettings &&
         _userSettings->TailoredAdsPopupSeen();
}

engine::RoutinePtr InterstitialNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  // Recorded before the ad starts, so the same count cannot trigger another.
  _roundsAtLastInterstitial = PlayedRounds();
  if (_commandFactory) _commandFactory->Get<ShowInterstitialAdCommand>()->ExecuteAsync(TrackingOrigin);
  // The queue gets no routine to wait for; the ad runs on its own.
  return nullptr;
}
