#pragma once
// A rewarded video as the game's screens play it: the tailored-ads question first when it
// was never answered, then the video through IVideoAdsService (RewardedVideoPlayback: frame
// rate, tracking, the state table, Fail at once when nothing will play). The reward for a
// watched video is ShowVideoAdRewardCommand (economy/commands).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/base_command.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/tailored_ads_popups.h"
#include "shell/settings/user_settings.h"

class ShowVideoAdCommand : public BaseAsyncCommand {
 public:
  using ShowResult = VideoAdOutcome;
  ShowResult Result = ShowResult::Fail;

  // origin: the placement or tracking origin ("DoubleXp", "weekly", ...).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) { return StartCoroutine(Run(origin)); }
  engine::RoutinePtr Run(const std::string& origin);

 private:
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  std::shared_ptr<IVideoAdsManager> _videoAdsManager;
  std::shared_ptr<UserSettings> _userSettings;
  std::shared_ptr<TailoredAdsPopups> _tailoredAdsPopups;
  GAME_INJECT(BaseAsyncCommand, _videoAdsService, _videoAdsManager, _userSettings, _tailoredAdsPopups)
};

// What one tracked video-ad moment would carry; the tracking call is not made.
struct VideoAdTrackingData {
  bool inGameplay = false;
  int adTime = 0;
  std::string origin;
  std::string provider;
  std::string userAction;
  int netLives = 0;
};

class TrackVideoAdCommand : public BaseCommand {
 public:
  void Execute(const VideoAdTrackingData& /*data*/) {}
};

class RefreshVideoAdsIfOutOfLivesCommand : public BaseCommand {
 public:
  void Execute() {}
};

GAME_TYPE_NAME(ShowVideoAdCommand, "ShowVideoAdCommand")
GAME_TYPE_NAME(TrackVideoAdCommand, "TrackVideoAdCommand")
GAME_TYPE_NAME(RefreshVideoAdsIfOutOfLivesCommand, "RefreshVideoAdsIfOutOfLivesCommand")
