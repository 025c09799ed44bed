#pragma once
// The two ad refreshes the shell runs on every resume.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/base_command.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_video_ads_service.h"

// Loads an interstitial unless one is on its way or available.
class RefreshInterstitialAdCommand : public BaseCommand {
 public:
  void Execute();

 private:
  std::shared_ptr<IInterstitialAdsService> interstitials;
  GAME_INJECT(BaseCommand, interstitials)
};

// Loads a rewarded video unless the service is not initialised or a video plays.
class RefreshVideoAdsCommand : public BaseCommand {
 public:
  void Execute();

 private:
  std::shared_ptr<IVideoAdsService> videoAds;
  GAME_INJECT(BaseCommand, videoAds)
};

GAME_TYPE_NAME(RefreshInterstitialAdCommand, "RefreshInterstitialAdCommand")
GAME_TYPE_NAME(RefreshVideoAdsCommand, "RefreshVideoAdsCommand")
