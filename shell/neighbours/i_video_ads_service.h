#pragma once
// The rewarded-video service; social/ads implement it.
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
};

GAME_TYPE_NAME(IVideoAdsService, "IVideoAdsService")
