/*
 * Decides whether a reward button may be offered, from the ad service, the stored watch counts and
 * the network, and asks for fresh videos when the device comes online. The limits are cached in
 * memory: checks read them, and a consumed reward changes them and saves them at once.
 */
#include "social/ads/video_ads_manager.h"

#include "foundation/network/network_helper.h"
#include "foundation/signals/callback.h"
#include "shell/neighbours/refresh_ads_commands.h"

VideoAdsManager::~VideoAdsManager() {
  if (listening_ && _networkStateChangeManager)
    _networkStateChangeManager->OnNetworkReachabilityChange().RemoveListener(
        MakeCallback(this, &VideoAdsManager::HandleReachabilityChange));
}

void VideoAdsManager::Initialize() {
  // listening_ keeps a repeated Initialize from adding a second listener; it also tells the
  // destructor whether there is one to remove.
  if (_networkStateChangeManager && !listening_) {
    _networkStateChangeManager->OnNetworkReachabilityChange().AddListener(
        MakeCallback(this, &VideoAdsManager::HandleReachabilityChange));
    listening_ = true;
  }
  _cachedDailyLimits = DailyLimits::LoadOrCreate(DailyLimits::StoreName, DailyLimits::StoreVersion, nullptr);
}

void VideoAdsManager::HandleReachabilityChange(NetworkStateChangeManager::OnlineState state) {
  if (state != NetworkStateChangeManager::OnlineState::Online || !_commandFactory) return;
  _commandFactory->Get<RefreshVideoAdsCommand>()->Execute();
}

bool VideoAdsManager::IsWachCapReached(RewardType type) const {
  if (!_cachedDailyLimits)
    _cachedDailyLimits = DailyLimits::LoadOrCreate(DailyLimits::StoreName, DailyLimits::StoreVersion, nullptr);
  return _cachedDailyLimits->IsLimitReached(type);
}

bool VideoAdsManager::IsRewardButtonAvailable(RewardType type) const {
  return service_->IsVideoAdReady() && !IsWachCapReached(type) && NetworkHelper::IsOnline();
}

void VideoAdsManager::PersistRewardConsumption(RewardType type) {
  // Without cached limits the full Initialize loads them first, which also adds the network
  // listener if it is still absent.
  if (!_cachedDailyLimits) Initialize();
  _cachedDailyLimits->UpdateWatchCount(type);
  _cachedDailyLimits->Save(DailyLimits::StoreName, nullptr);
}
