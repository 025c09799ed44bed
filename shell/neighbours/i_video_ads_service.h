#pragma once
// The rewarded-video service; social/ads implement it.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

// How one rewarded video ended: seen to the end (its reward is due), failed or never
// played, or closed early.
enum class VideoAdOutcome : int { End = 0, Fail = 1, Cancel = 2 };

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
  // Plays the loaded rewarded video for that tracking origin; the routine ends when the
  // video was closed, with outcome set. Without an ads SDK nothing plays: Fail at once.
  virtual engine::RoutinePtr ShowRewardedVideo(const std::string& /*origin*/, std::shared_ptr<VideoAdOutcome> outcome) {
    if (outcome) *outcome = VideoAdOutcome::Fail;
    return nullptr;
  }
};

GAME_TYPE_NAME(IVideoAdsService, "IVideoAdsService")
