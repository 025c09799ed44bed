#pragma once
// The rewarded-video service; social/ads implement it.
#include <optional>
#include <string>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

// The rewarded video's state.
enum class VideoAdsState : int {
  NotInitialized = 0,
  Idle = 1,
  OffersAvailable = 2,
  OffersUnavailable = 3,
  Playing = 4,
  AbortedOffer = 5,
  CompletedOffer = 6,
  Error = 7,
};
GAME_ENUM(VideoAdsState, GAME_ENUM_VALUE(NotInitialized), GAME_ENUM_VALUE(Idle), GAME_ENUM_VALUE(OffersAvailable),
          GAME_ENUM_VALUE(OffersUnavailable), GAME_ENUM_VALUE(Playing), GAME_ENUM_VALUE(AbortedOffer),
          GAME_ENUM_VALUE(CompletedOffer), GAME_ENUM_VALUE(Error))

// How one rewarded video ended: seen to the end (its reward is due), failed or never
// played, or closed early.
enum class VideoAdOutcome : int { End = 0, Fail = 1, Cancel = 2 };
GAME_ENUM(VideoAdOutcome, GAME_ENUM_VALUE(End), GAME_ENUM_VALUE(Fail), GAME_ENUM_VALUE(Cancel))

// The analytics of one kind of ad, as the show commands use it.
class IAdsTracker {
 public:
  virtual ~IAdsTracker() = default;
  virtual void SetTrackingOrigin(const std::string& origin) = 0;
  virtual void OnAdStarted() = 0;
  virtual void OnAdFinished() = 0;
  virtual void TrackEvent(const std::string& userAction, bool sendAdDuration,
                          std::optional<int> currentDailyViews = {}, std::optional<int> maxDailyViews = {}) = 0;
};

class IVideoAdsService {
 public:
  virtual ~IVideoAdsService() = default;
  virtual void Initialize() = 0;
  virtual void LoadVideoAd() = 0;
  virtual void ShowVideoAd() = 0;
  // The personalised-ads consent passed to the ad mediation.
  virtual void SetGdprConsent(bool consent) = 0;
  virtual bool IsVideoAdReady() const = 0;
  virtual VideoAdsState GetState() const = 0;
  virtual Signal<VideoAdsState>& VideoAdsStatusUpdatedSignal() = 0;
  virtual Signal<>& VideoAdsInitialisedSignal() = 0;
  virtual IAdsTracker& VideoAdsTracker() = 0;
};

GAME_TYPE_NAME(IVideoAdsService, "IVideoAdsService")
