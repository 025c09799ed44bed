#pragma once
// Steps 2 to 7 of ShowVideoAdCommand: plays one rewarded video and reports how it ended;
// the caller steps it once per frame (it is a routine) and then reads Result. While it
// plays the frame rate drops to 15.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"

class RewardedVideoPlayback : public engine::Routine {
 public:
  using ShowResult = VideoAdOutcome;
  static constexpr int PlayingFrameRate = 15;
  static constexpr int NormalFrameRate = 60;

  // manager gives the daily views the tracker reports (none: 0 of 0); outcome, when given,
  // receives the result as the video ends.
  RewardedVideoPlayback(std::shared_ptr<IVideoAdsService> service, std::shared_ptr<const IVideoAdsManager> manager,
                        std::string origin, std::shared_ptr<VideoAdOutcome> outcome = nullptr);
  ~RewardedVideoPlayback() override;

  bool MoveNext() override;
  const engine::Value& Current() const override { return current_; }
  ShowResult Result() const { return result_; }

 private:
  void Start();
  void HandleVideoAdsStatusUpdated(VideoAdsState state);
  void FinishShowingWithResult(ShowResult result);
  void Finish();

  std::shared_ptr<IVideoAdsService> service_;
  std::shared_ptr<const IVideoAdsManager> manager_;
  std::string origin_;
  std::shared_ptr<VideoAdOutcome> outcome_;
  ShowResult result_ = ShowResult::Fail;
  bool _isShowingAd = false;
  bool listening_ = false;
  enum class Step { NotStarted, Waiting, Done } step_ = Step::NotStarted;
  engine::Value current_;
};

const char* NameOf(VideoAdOutcome result);
