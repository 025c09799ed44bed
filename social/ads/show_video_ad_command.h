#pragma once
// Plays one rewarded video and reports how it ended; the caller steps it once per frame
// (it is a routine) and then reads Result. While it plays the frame rate drops to 15.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "social/ads/video_ads_manager.h"
#include "social/ads/video_ads_service.h"

class ShowVideoAdCommand : public engine::Routine {
 public:
  enum class ShowResult : int { End = 0, Fail = 1, Cancel = 2 };
  static constexpr int PlayingFrameRate = 15;
  static constexpr int NormalFrameRate = 60;

  ShowVideoAdCommand(std::shared_ptr<VideoAdsService> service, std::shared_ptr<VideoAdsManager> manager,
                     std::string origin);
  ~ShowVideoAdCommand() override;

  bool MoveNext() override;
  const engine::Value& Current() const override { return current_; }
  ShowResult Result() const { return result_; }

 private:
  void Start();
  void HandleVideoAdsStatusUpdated(VideoAdsService::State state);
  void FinishShowingWithResult(ShowResult result);
  void Finish();

  std::shared_ptr<VideoAdsService> service_;
  std::shared_ptr<VideoAdsManager> manager_;
  std::string origin_;
  ShowResult result_ = ShowResult::Fail;
  bool _isShowingAd = false;
  bool listening_ = false;
  enum class Step { NotStarted, Waiting, Done } step_ = Step::NotStarted;
  engine::Value current_;
};

const char* NameOf(ShowVideoAdCommand::ShowResult result);
