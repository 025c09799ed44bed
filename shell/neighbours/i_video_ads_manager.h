#pragma once
// The rewarded-video limits and the double-experience offer flag; social/ads implement it.
#include "engine/runtime/type_name.h"
#include "shell/types/reward_type.h"

class IVideoAdsManager {
 public:
  virtual ~IVideoAdsManager() = default;
  // Today's rewarded videos and the cap, as the ads tracker reports them.
  virtual int CurrentDailyViews() const { return 0; }
  virtual int MaxDailyViews() const { return 0; }
  // The double-experience video offer was shown in this session.
  virtual bool XpBoostPopupSeen() const = 0;
  virtual void SetXpBoostPopupSeen(bool seen) = 0;
  virtual void Initialize() = 0;
  // A rewarded video is ready, the kind's daily cap is not reached and the device is online
  // (never without an ads SDK).
  virtual bool IsRewardButtonAvailable(RewardType /*kind*/) const { return false; }
  // Counts one rewarded video of that kind towards today's limit and saves the limits.
  virtual void PersistRewardConsumption(RewardType /*kind*/) {}
};

GAME_TYPE_NAME(IVideoAdsManager, "IVideoAdsManager")
