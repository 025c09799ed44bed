#pragma once
// Whether a rewarded-video button may be offered, and the videos watched per reward type
// and day. Main thread only.
#include <memory>

#include "social/ads/daily_limits.h"
#include "social/ads/video_ads_service.h"

class VideoAdsManager : public IVideoAdsManager {
 public:
  static constexpr int MaxDailyViewsValue = 16;

  explicit VideoAdsManager(std::shared_ptr<VideoAdsService> service) : service_(std::move(service)) {}

  int CurrentDailyViews() const override { return _cachedDailyLimits ? _cachedDailyLimits->Views() : 0; }
  int MaxDailyViews() const override { return MaxDailyViewsValue; }
  bool XpBoostPopupSeen() const override { return xpBoostPopupSeen_; }
  void SetXpBoostPopupSeen(bool seen) override { xpBoostPopupSeen_ = seen; }

  // Loads the stored limits, or starts new ones.
  void Initialize() override;
  // A video is ready, the type's cap is not reached, and the device is online (in that order).
  bool IsRewardButtonAvailable(RewardType type) const override;
  void PersistRewardConsumption(RewardType type) override;

 private:
  std::shared_ptr<VideoAdsService> service_;
  mutable std::unique_ptr<DailyLimits> _cachedDailyLimits;  // loaded on first use
  bool xpBoostPopupSeen_ = false;
};
