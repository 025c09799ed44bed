/*
 * Plays one rewarded video as a routine that its caller steps until MoveNext returns false. The
 * first step subscribes to the service's status signal and asks for the video; the handler then
 * turns the reported state into a single outcome and clears _isShowingAd, the flag that later
 * steps poll. The step that finds the flag cleared restores the frame rate and requests the next
 * load, so that work runs in the caller's step and not inside the signal's dispatch.
 */
#include "social/ads/rewarded_video_playback.h"

#include "engine/core/application.h"
#include "engine/runtime/log.h"
#include "foundation/signals/callback.h"

namespace {

const char* StateName(VideoAdsService::State state) {
  switch (state) {
    case VideoAdsService::State::NotInitialized: return "NotInitialized";
    case VideoAdsService::State::Idle: return "Idle";
    case VideoAdsService::State::OffersAvailable: return "OffersAvailable";
    case VideoAdsService::State::OffersUnavailable: return "OffersUnavailable";
    case VideoAdsService::State::Playing: return "Playing";
    case VideoAdsService::State::AbortedOffer: return "AbortedOffer";
    case VideoAdsService::State::CompletedOffer: return "CompletedOffer";
    case VideoAdsService::State::Error: return "Error";
  }
  return "Unknown";
}

}  // namespace

const char* NameOf(VideoAdOutcome result) {
  switch (result) {
    case VideoAdOutcome::End: return "End";
    case VideoAdOutcome::Fail: return "Fail";
    case VideoAdOutcome::Cancel: return "Cancel";
  }
  return "Unknown";
}

RewardedVideoPlayback::RewardedVideoPlayback(std::shared_ptr<VideoAdsService> service,
                                             std::shared_ptr<const IVideoAdsManager> manager, std::string origin,
                                             std::shared_ptr<VideoAdOutcome> outcome)
    : service_(std::move(service)), manager_(std::move(manager)), origin_(std::move(origin)), outcome_(std::move(outcome)) {}

// A routine dropped while its video still plays is still subscribed with a callback bound to this
// object, so the listener has to go first. Before Start and after a result listening_ is false and
// there is nothing to remove.
RewardedVideoPlayback::~RewardedVideoPlayback() {
  if (listening_)
    service_->VideoAdsStatusUpdatedSignal().RemoveListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
}

bool RewardedVideoPlayback::MoveNext() {
  switch (step_) {
    case Step::NotStarted:
      Start();
      step_ = Step::Waiting;
      // The first step goes straight on to the check, so a video that fails inside Start is
      // started, finished and answered with false in a single call.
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
  // Set before the listener is added and the video requested, because the handler drops reports
  // while this is false and the state can change during ShowVideoAd itself.
  _isShowingAd = true;
  auto& tracker = service_->VideoAdsTracker();
  // The origin goes in before the start event so that the event carries it.
  tracker.SetTrackingOrigin(origin_);
  tracker.OnAdStarted();
  tracker.TrackEvent("start", false, manager_ ? manager_->CurrentDailyViews() : 0, manager_ ? manager_->MaxDailyViews() : 0);
  service_->VideoAdsStatusUpdatedSignal().AddListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
  listening_ = true;
  engine::Application::SetTargetFrameRate(PlayingFrameRate);
  // Asked before ShowVideoAd, since showing changes the state that readiness is judged by.
  const bool ready = service_->IsVideoAdReady();
  service_->ShowVideoAd();
  // Nothing will play (no video ready, or offline without a state change): end at once
  // instead of waiting for a report that never comes.
  if (_isShowingAd && (!ready || service_->GetState() != VideoAdsService::State::Playing))
    FinishShowingWithResult(ShowResult::Fail);
}

void RewardedVideoPlayback::HandleVideoAdsStatusUpdated(VideoAdsService::State state) {
  // Only the first deciding report counts. The service can announce AbortedOffer right after
  // CompletedOffer; without this check that second report would turn End into Cancel.
  if (!_isShowingAd) return;
  switch (state) {
    case VideoAdsService::State::OffersUnavailable:
    case VideoAdsService::State::Error: FinishShowingWithResult(ShowResult::Fail); break;
    case VideoAdsService::State::Playing: break;
    case VideoAdsService::State::AbortedOffer: FinishShowingWithResult(ShowResult::Cancel); break;
    case VideoAdsService::State::CompletedOffer: FinishShowingWithResult(ShowResult::End); break;
    case VideoAdsService::State::NotInitialized:
    case VideoAdsService::State::Idle:
    case VideoAdsService::State::OffersAvailable:
      FinishShowingWithResult(ShowResult::Fail);
      engine::Log::Info(std::string("[WARNING] Unexpected VideoAdsService state while watching an ad ") + StateName(state));
      break;
  }
}

void RewardedVideoPlayback::FinishShowingWithResult(ShowResult result) {
  engine::Log::Info(NameOf(result));
  auto& tracker = service_->VideoAdsTracker();
  tracker.OnAdFinished();
  const char* action = result == ShowResult::End ? "end" : result == ShowResult::Fail ? "fail" : "cancel";
  tracker.TrackEvent(action, true, manager_ ? manager_->CurrentDailyViews() : 0, manager_ ? manager_->MaxDailyViews() : 0);
  // The callback is built afresh here, so it must name the same object and method as the one given
  // to AddListener.
  service_->VideoAdsStatusUpdatedSignal().RemoveListener(MakeCallback(this, &RewardedVideoPlayback::HandleVideoAdsStatusUpdated));
  listening_ = false;
  _isShowingAd = false;
  result_ = result;
  // The shared outcome is optional; a caller that passes none reads the result from the routine.
  if (outcome_) *outcome_ = result;
}

void RewardedVideoPlayback::Finish() {
  engine::Application::SetTargetFrameRate(NormalFrameRate);
  // The refresh: load again unless the service is not initialised or a video plays.
  const auto state = service_->GetState();
  if (state != VideoAdsService::State::NotInitialized && state != VideoAdsService::State::Playing) service_->LoadVideoAd();
  engine::Log::Info("ShowVideoAdCommand: Finished");
}
