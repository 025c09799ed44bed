#pragma once
// A rewarded video and its reward, as the game's screens run them. The ads layer derives
// the real ones; on their own they play through IVideoAdsService (no video without an
// ads SDK) and show the reward in the ad-offer reward popup.
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/types/reward_type.h"

enum class VideoAdResult : int { End = 0, Fail = 1, Cancel = 2 };

class ShowVideoAdCommand : public BaseAsyncCommand {
 public:
  // The tracking origin names where the video was offered ("DoubleXp", "spinner", ...).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) {
    return StartCoroutine(Run(origin));
  }
  virtual engine::RoutinePtr Run(const std::string& /*origin*/) {
    return [](std::shared_ptr<ShowVideoAdCommand> self) -> engine::Coroutine {
      if (!self->_videoAdsService || !self->_videoAdsService->IsVideoAvailable()) {
        self->Result = VideoAdResult::Fail;
        co_return;
      }
      auto watched = std::make_shared<bool>(false);
      engine::RoutinePtr video = self->_videoAdsService->ShowRewardedVideo(watched);
      if (video) co_yield video;
      self->Result = *watched ? VideoAdResult::End : VideoAdResult::Cancel;
    }(std::static_pointer_cast<ShowVideoAdCommand>(shared_from_this())).Share();
  }
  VideoAdResult Result = VideoAdResult::Fail;

 private:
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  GAME_INJECT(BaseAsyncCommand, _videoAdsService)
};

class ShowVideoAdRewardCommand : public BaseAsyncCommand {
 public:
  // A finished video's reward in the ad-offer reward popup ("income_earned"); nothing for
  // another result.
  virtual engine::RoutinePtr Run(VideoAdResult result, RewardType type, std::int32_t amount) {
    if (result != VideoAdResult::End || !_rewardPopups) return nullptr;
    return _rewardPopups->Show(RewardPopups::Kind::AdOffer, L::Format("income_earned"), "", RewardList{{type, amount}},
                               true, true);
  }

 private:
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _rewardPopups)
};

GAME_TYPE_NAME(ShowVideoAdCommand, "ShowVideoAdCommand")
GAME_TYPE_NAME(ShowVideoAdRewardCommand, "ShowVideoAdRewardCommand")
