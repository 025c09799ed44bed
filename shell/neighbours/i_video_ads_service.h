#pragma once
// The rewarded-video service; social/ads implement it.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class IVideoAdsService {
 public:
  virtual ~IVideoAdsService() = default;
  virtual void Initialize() = 0;
  // The personalised-ads consent passed to the ad mediation.
  virtual void SetGdprConsent(bool consent) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsVideoAvailable() const = 0;
  virtual bool IsVideoPlaying() const = 0;
  // Starts loading a rewarded video.
  virtual void LoadVideo() = 0;
  // Plays the loaded rewarded video; the routine ends when it was closed, with watched set
  // when it was seen to the end (its reward is due). Without an ads SDK nothing plays.
  virtual engine::RoutinePtr ShowRewardedVideo(std::shared_ptr<bool> watched) {
    if (watched) *watched = false;
    return nullptr;
  }
};

GAME_TYPE_NAME(IVideoAdsService, "IVideoAdsService")
