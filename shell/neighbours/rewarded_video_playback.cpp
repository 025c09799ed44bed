/*
 * Plays one rewarded video as a routine polled through MoveNext. The first step subscribes to the
 * service's state signal and shows the ad, later steps wait while _isShowingAd is set, and the
 * last one sets the normal frame rate and requests the next video. The signal handler turns a
 * reported state into End, Fail or Cancel, and FinishShowingWithResult stores it and ends the
 * wait.
 */
#include "shell/neighbours/rewarded_video_playback.h"

#include "engine/core/application.h"
#include "engine/runtime/log.h"
#include "foundation/signals/callback.h"

const char* NameOf(VideoAdOutcome result) { return engine::EnumName(result).data(); }

RewardedVideoPlayback::RewardedVideoPlayback(std::shared_ptr<IVideoAdsService> service,
                                             std::shared_ptr<const IVideoAdsManager> manager, std::string origin,
                                             std::shared_ptr<VideoAdOutcome> outcome)
    : service_(std::move(service)), manager_(std::move(manager)), origin_(std::move(origin)), outcome_(std::move(outcome)) {}

RewardedVideoPlayback::~RewardedVideoPlayback() {
  // An object destroyed during playback has to leave the signal, which would otherwise call a dead
  // handler. After a result listening_ is already false.
  if (listening_)
    service_->VideoAdsStatusUpdatedSignal().RemoveListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
}

bool RewardedVideoPlayback::MoveNext() {
  switch (step_) {
    case Step::NotStarted:
      Start();
      step_ = Step::Waiting;
      // A start that already has its result finishes in this same call, so even the first MoveNext
      // can return false.
      [[fallthrough]];
    case Step::Waiting:
      if (_isShowingAd) return true;
      Finish();
      step_ = Step::Done;
      return false;
    case Step::Done:
      return false;
  }
  return false;
}

void RewardedVideoPlayback::Start() {
  engine::Log::Info("ShowVideoAdCommand: Starting");
  // Set before the ad is shown, because the handler drops reports while this is false, including
  // one that arrives during ShowVideoAd.
  _isShowingAd = true;
  auto& tracker = service_->VideoAdsTracker();
  tracker.SetTrackingOrigin(origin_);
  tracker.OnAdStarted();
  tracker.TrackEvent("start", false, manager_ ? manager_->CurrentDailyViews() : 0, manager_ ? manager_->MaxDailyViews() : 0);
  service_->VideoAdsStatusUpdatedSignal().AddListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
  listening_ = true;
  engine::Application::SetTargetFrameRate(PlayingFrameRate);
  // Read before showing, since the show call may itself change the readiness.
  const bool ready = service_->IsVideoAdReady();
  service_->ShowVideoAd();
  // Nothing will play (no video ready, or offline without a state change): end at once
  // instead of waiting for a report that never comes.
  if (_isShowingAd && (!ready || service_->GetState() == VideoAdsState::Error))
    FinishShowingWithResult(ShowResult::Fail);
}

void RewardedVideoPlayback::HandleVideoAdsStatusUpdated(VideoAdsState state) {
  // Reports after the result are ignored, so one playback yields one result.
  if (!_isShowingAd) return;
  switch (state) {
    case VideoAdsState::OffersUnavailable:
    case VideoAdsState::Error: FinishShowingWithResult(ShowResult::Fail); break;
    // Playback has merely begun, so the wait goes on.
    case VideoAdsState::Playing: break;
    case VideoAdsState::AbortedOffer: FinishShowingWithResult(ShowResult::Cancel); break;
    case VideoAdsState::CompletedOffer: FinishShowingWithResult(ShowResult::End); break;
    case VideoAdsState::NotInitialized:
    case VideoAdsState::Idle:
    case VideoAdsState::OffersAvailable:
      FinishShowingWithResult(ShowResult::Fail);
      engine::Log::Info(std::string("[WARNING] Unexpected VideoAdsService state while watching an ad ") + std::string(engine::EnumName(state)));
      break;
  }
}

void RewardedVideoPlayback::FinishShowingWithResult(ShowResult result) {
  engine::Log::Info(NameOf(result));
  auto& tracker = service_->VideoAdsTracker();
  // Comes before the closing event, which asks for the ad's duration; the start event does not.
  tracker.OnAdFinished();
  const char* action = result == ShowResult::End ? "end" : result == ShowResult::Fail ? "fail" : "cancel";
  tracker.TrackEvent(action, true, manager_ ? manager_->CurrentDailyViews() : 0, manager_ ? manager_->MaxDailyViews() : 0);
  service_->VideoAdsStatusUpdatedSignal().RemoveListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
  listening_ = false;
  _isShowingAd = false;
  result_ = result;
  // Shared with the caller and written before MoveNext returns false; a null outcome_ is allowed.
  if (outcome_) *outcome_ = result;
}

void RewardedVideoPlayback::Finish() {
  engine::Application::SetTargetFrameRate(NormalFrameRate);
  // The refresh: load again unless the service is not initialised or a video plays.
  const auto state = service_->GetState();
  if (state != VideoAdsState::NotInitialized && state != VideoAdsState::Playing) service_->LoadVideoAd();
  engine::Log::Info("ShowVideoAdCommand: Finished");
}
