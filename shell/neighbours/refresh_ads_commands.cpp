/*
 * Each command reads its injected service's state when it runs, then either returns or requests
 * one load; it keeps no state of its own.
 */
#include "shell/neighbours/refresh_ads_commands.h"

#include <string>

#include "foundation/logging/zyn_debug.h"

void RefreshInterstitialAdCommand::Execute() {
  auto state = interstitials->GetInterstitialState();
  if (state == InterstitialAdState::RefreshingOffer || state == InterstitialAdState::OfferAvailable) {
    ZynDebug::Log("RefreshInterstitialAdCommand: NOT refreshing; state=" + std::string(engine::EnumName(state)));
    return;
  }
  ZynDebug::Log("RefreshInterstitialAdCommand: Refreshing");
  interstitials->LoadInterstitial();
}

void RefreshVideoAdsCommand::Execute() {
  const auto state = videoAds->GetState();
  // Error and OffersUnavailable pass this check, so a failed video gets another try.
  if (state == VideoAdsState::NotInitialized || state == VideoAdsState::Playing) return;
  videoAds->LoadVideoAd();
}
