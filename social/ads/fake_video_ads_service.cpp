/*
 * Plays the part of a video service by waiting and then setting a state. Loading and showing both
 * go through After, which runs a step on the service when the wait is over, and SetState stores
 * and announces the result. The count of videos left links them: a show lowers it and a load reads
 * it.
 */
#include "social/ads/fake_video_ads_service.h"

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"

void FakeVideoAdsService::SetState(VideoAdsState state) {
  _state = state;
  _videoAdsStatusUpdatedSignal.Dispatch(state);
}

void FakeVideoAdsService::Initialize() {
  _state = VideoAdsState::NotInitialized;  // not announced
  tracker_ = std::make_unique<AdsTracker>("video_ads", trackingSink_);
  _videoAdsStatusUpdatedSignal = Signal<VideoAdsState>();
  _videoAdsInitialisedSignal = Signal<>();
  _videoAdsInitialisedSignal.Dispatch();
  SetState(VideoAdsState::Idle);
}

void FakeVideoAdsService::After(float seconds, void (*then)(FakeVideoAdsService&)) {
  // Without a runner the step is dropped, so loads and shows leave the state as it was.
  if (!runner_) return;
  // The lambda captures nothing, because parameters are copied into the coroutine's frame while
  // captures would be gone with the temporary closure. The weak pointer is empty unless a
  // shared_ptr owns the service, and then the step does not run.
  runner_->StartRoutine([](std::weak_ptr<FakeVideoAdsService> service, float seconds,
                           void (*then)(FakeVideoAdsService&)) -> engine::Coroutine {
    auto wait = std::make_shared<engine::WaitForSecondsRealtime>(seconds);
    co_yield wait;
    if (auto alive = service.lock()) then(*alive);
  }(weak_from_this(), seconds, then).Share());
}

void FakeVideoAdsService::LoadVideoAd() {
  After(refreshSeconds_, [](FakeVideoAdsService& s) {
    // The count is read when the wait ends, so a video used up in the meantime is taken into
    // account.
    s.SetState(s.availableVideos_ > 0 ? VideoAdsState::OffersAvailable : VideoAdsState::OffersUnavailable);
  });
}

void FakeVideoAdsService::ShowVideoAd() {
  After(ShowSeconds, [](FakeVideoAdsService& s) {
    // Announced before the count drops: on the first show a listener still reads 5 from
    // AvailableVideos, and afterwards it is 4.
    s.SetState(VideoAdsState::CompletedOffer);
    if (s.availableVideos_ > 0) --s.availableVideos_;
  });
}
