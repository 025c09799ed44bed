#pragma once
// A rewarded video and its reward, as the game's screens run them. The video plays through
// IVideoAdsService (the ads layer's service runs the frame rate, tracking and states; with
// no ads SDK the video fails at once); the reward shows in the ad-offer reward popup.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/types/reward_type.h"

class ShowVideoAdCommand : public BaseAsyncCommand {
 public:
  using ShowResult = VideoAdOutcome;
  ShowResult Result = ShowResult::Fail;

  // origin: the placement or tracking origin ("DoubleXp", "weekly", "spinner", ...).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) { return StartCoroutine(Run(origin)); }
  virtual engine::RoutinePtr Run(const std::string& origin) {
    return [](std::shared_ptr<ShowVideoAdCommand> self, std::string origin) -> engine::Coroutine {
      auto outcome = std::make_shared<ShowResult>(ShowResult::Fail);
      engine::RoutinePtr video = self->_videoAdsService ? self->_videoAdsService->ShowRewardedVideo(origin, outcome) : nullptr;
      if (video) co_yield video;
      self->Result = *outcome;
    }(std::static_pointer_cast<ShowVideoAdCommand>(shared_from_this()), origin).Share();
  }

 private:
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  GAME_INJECT(BaseAsyncCommand, _videoAdsService)
};

class ShowVideoAdRewardCommand : public BaseAsyncCommand {
 public:
  // Anything but End logs "Ads callback: Aborted" and grants nothing; End shows the
  // reward in the ad-offer reward popup ("income_earned"). The grant through the game
  // server (rewardThroughBackend) comes with the ads layer.
  virtual engine::RoutinePtr Run(ShowVideoAdCommand::ShowResult result, RewardType type, std::int32_t amount,
                                 bool rewardThroughBackend = false);

 private:
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _rewardPopups)
};

GAME_TYPE_NAME(ShowVideoAdCommand, "ShowVideoAdCommand")
GAME_TYPE_NAME(ShowVideoAdRewardCommand, "ShowVideoAdRewardCommand")
