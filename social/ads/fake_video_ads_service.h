#pragma once
// A rewarded-video service with no mediation behind it, for builds and tests that need
// videos without an ads SDK: five videos, each load answers after the refresh time, each
// show completes after 3 real seconds and uses one video up. Every state it sets is
// announced, changed or not. Consent is ignored.
#include <memory>

#include "foundation/commands/coroutine_runner.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/ads_tracker.h"

class FakeVideoAdsService : public IVideoAdsService, public std::enable_shared_from_this<FakeVideoAdsService> {
 public:
  static constexpr int InitialVideos = 5;
  static constexpr float ShowSeconds = 3.f;

  // The waits run on that runner (held by a shared_ptr: they end once the service is gone).
  explicit FakeVideoAdsService(Foundation::CoroutineRunner* runner, AdsTracker::Sink trackingSink = {})
      : runner_(runner), trackingSink_(std::move(trackingSink)) {}

  void Initialize() override;
  void LoadVideoAd() override;
  void ShowVideoAd() override;
  void SetGdprConsent(bool) override {}
  bool IsVideoAdReady() const override { return _state == VideoAdsState::OffersAvailable; }
  VideoAdsState GetState() const override { return _state; }
  Signal<VideoAdsState>& VideoAdsStatusUpdatedSignal() override { return _videoAdsStatusUpdatedSignal; }
  Signal<>& VideoAdsInitialisedSignal() override { return _videoAdsInitialisedSignal; }
  IAdsTracker& VideoAdsTracker() override { return *tracker_; }

  // Test hooks.
  void CI_SetStatus(VideoAdsState state) { SetState(state); }
  void CI_SetRefreshTime(float seconds) { refreshSeconds_ = seconds; }
  int AvailableVideos() const { return availableVideos_; }

 private:
  void SetState(VideoAdsState state);
  void After(float seconds, void (*then)(FakeVideoAdsService&));

  Foundation::CoroutineRunner* runner_;
  AdsTracker::Sink trackingSink_;
  int availableVideos_ = InitialVideos;
  float refreshSeconds_ = 3.f;
  VideoAdsState _state = VideoAdsState::NotInitialized;
  Signal<VideoAdsState> _videoAdsStatusUpdatedSignal;
  Signal<> _videoAdsInitialisedSignal;
  std::unique_ptr<AdsTracker> tracker_ = std::make_unique<AdsTracker>("video_ads", trackingSink_);
};
