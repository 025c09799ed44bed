#include "shell/neighbours/refresh_ads_commands.h"

#include <string>

#include "foundation/logging/zyn_debug.h"

void RefreshInterstitialAdCommand::Execute() {
  auto state = interstitials->State();
  if (state == InterstitialState::Loading || state == InterstitialState::Available) {
    ZynDebug::Log("RefreshInterstitialAdCommand: NOT refreshing; state=" + std::string(engine::EnumName(state)));
    return;
  }
  ZynDebug::Log("RefreshInterstitialAdCommand: Refreshing");
  interstitials->LoadInterstitial();
}

void RefreshVideoAdsCommand::Execute() {
  if (!videoAds->IsInitialized() || videoAds->IsVideoPlaying()) return;
  videoAds->LoadVideo();
}
