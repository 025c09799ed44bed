#pragma once
// Whether a rewarded-video button may be offered, and the videos watched per reward type
// and day. Main thread only.
#include <memory>

#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "foundation/network/network_state_change_manager.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/daily_limits.h"

class VideoAdsManager : public IVideoAdsManager, public Injection::Injectable {
 public:
  static constexpr int MaxDailyViewsValue = 16;

  explicit VideoAdsManager(std::shared_ptr<IVideoAdsService> service) : service_(std::move(service)) {}
  ~VideoAdsManager() override;

  int CurrentDailyViews() const override { return _cachedDailyLimits ? _cachedDailyLimits->Views() : 0; }
  int MaxDailyViews() const override { return MaxDailyViewsValue; }
  bool XpBoostPopupSeen() const override { return xpBoostPopupSeen_; }
  void SetXpBoostPopupSeen(bool seen) override { xpBoostPopupSeen_ = seen; }

  // Refreshes the videos on every change to online, then loads the stored limits (or
  // starts new ones).
  void Initialize() override;
  // A video is ready, the type's cap is not reached, and the device is online (in that order).
  bool IsRewardButtonAvailable(RewardType type) const override;
  void PersistRewardConsumption(RewardType type) override;

 private:
  void HandleReachabilityChange(NetworkStateChangeManager::OnlineState state);
  bool IsWachCapReached(RewardType type) const;

  std::shared_ptr<IVideoAdsService> service_;
  std::shared_ptr<NetworkStateChangeManager> _networkStateChangeManager;
  CommandFactory* _commandFactory = nullptr;
  mutable std::unique_ptr<DailyLimits> _cachedDailyLimits;  // loaded on first use
  bool xpBoostPopupSeen_ = false;
  bool listening_ = false;
  GAME_INJECT(Injection::Injectable, _networkStateChangeManager, _commandFactory)
};

GAME_TYPE_NAME(VideoAdsManager, "VideoAdsManager")
