#pragma once
// Whether a rewarded-video button may be offered, and the videos watched per reward type
// and day. Main thread only.
#include <memory>

#include "social/ads/daily_limits.h"
#include "social/ads/video_ads_service.h"

class VideoAdsManager {
 public:
  static constexpr int MaxDailyViewsValue = 16;

  explicit VideoAdsManager(std::shared_ptr<VideoAdsService> service) : service_(std::move(service)) {}

  int CurrentDailyViews() const { return _cachedDailyLimits ? _cachedDailyLimits->Views() : 0; }
  int MaxDailyViews() const { return MaxDailyViewsValue; }
  bool XpBoostPopupSeen() const { return xpBoostPopupSeen_; }
  void SetXpBoostPopupSeen(bool seen) { xpBoostPopupSeen_ = seen; }

  // Loads the stored limits, or starts new ones.
  void Initialize();
  // A video is ready, the type's cap is not reached, and the device is online (in that order).
  bool IsRewardButtonAvailable(RewardType type);
  void PersistRewardConsumption(RewardType type);

 private:
  std::shared_ptr<VideoAdsService> service_;
  std::unique_ptr<DailyLimits> _cachedDailyLimits;
  bool xpBoostPopupSeen_ = false;
};
