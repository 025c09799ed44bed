#pragma once
// A rewarded video and its reward, as the game's screens run them. The ads layer derives
// the real ones; on their own they play through IVideoAdsService (no video without an
// ads SDK: the video fails at once) and show the reward in the ad-offer reward popup.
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
  enum class ShowResult : int { End = 0, Fail = 1, Cancel = 2 };
  ShowResult Result = ShowResult::Fail;

  // origin: the placement or tracking origin ("DoubleXp", "weekly", "spinner", ...).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) { return StartCoroutine(Run(origin)); }
  virtual engine::RoutinePtr Run(const std::string& /*origin*/) {
    return [](std::shared_ptr<ShowVideoAdCommand> self) -> engine::Coroutine {
      if (!self->_videoAdsService || !self->_videoAdsService->IsVideoAvailable()) {
        self->Result = ShowResult::Fail;
        co_return;
      }
      auto watched = std::make_shared<bool>(false);
      engine::RoutinePtr video = self->_videoAdsService->ShowRewardedVideo(watched);
      if (video) co_yield video;
      self->Result = *watched ? ShowResult::End : ShowResult::Cancel;
    }(std::static_pointer_cast<ShowVideoAdCommand>(shared_from_this())).Share();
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
