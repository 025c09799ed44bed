/*
 * Plays one rewarded video as a coroutine: it waits for the tailored-ads popup when one is due,
 * then for the playback, and copies the playback's outcome into Result.
 */
#include "shell/neighbours/video_ad_commands.h"

#include "shell/neighbours/rewarded_video_playback.h"

engine::RoutinePtr ShowVideoAdCommand::Run(const std::string& origin) {
  // The lambda captures nothing; self and origin are parameters, so the coroutine frame keeps them
  // alive across the waits.
  return [](std::shared_ptr<ShowVideoAdCommand> self, std::string origin) -> engine::Coroutine {
    if (self->_userSettings && !self->_userSettings->TailoredAdsPopupSeen() && self->_tailoredAdsPopups) {
      engine::RoutinePtr popup = self->_tailoredAdsPopups->ShowTailoredAdsPopup();
      if (popup) co_yield popup;
    }
    if (!self->_videoAdsService) {
      self->Result = ShowResult::Fail;
      co_return;
    }
    auto playback = std::make_shared<RewardedVideoPlayback>(self->_videoAdsService, self->_videoAdsManager, origin);
    engine::RoutinePtr playing = playback;
    co_yield playing;
    self->Result = playback->Result();
  }(std::static_pointer_cast<ShowVideoAdCommand>(shared_from_this()), origin)
             .Share();
}
