#include "social/ads/video_ads_manager.h"

#include "foundation/network/network_helper.h"

void VideoAdsManager::Initialize() {
  _cachedDailyLimits = DailyLimits::LoadOrCreate(DailyLimits::StoreName, DailyLimits::StoreVersion, nullptr);
}

bool VideoAdsManager::IsRewardButtonAvailable(RewardType type) const {
  if (!_cachedDailyLimits)
    _cachedDailyLimits = DailyLimits::LoadOrCreate(DailyLimits::StoreName, DailyLimits::StoreVersion, nullptr);
  return service_->IsVideoAdReady() && !_cachedDailyLimits->IsLimitReached(type) && NetworkHelper::IsOnline();
}

void VideoAdsManager::PersistRewardConsumption(RewardType type) {
  if (!_cachedDailyLimits) Initialize();
  _cachedDailyLimits->UpdateWatchCount(type);
  _cachedDailyLimits->Save(DailyLimits::StoreName, nullptr);
}
