#pragma once
// Test stand-ins for the ads services: nothing plays, nothing is tracked. A fixture derives
// and overrides what its test watches; `ready` and `state` are set directly.
#include <optional>
#include <string>

#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_video_ads_service.h"

struct StubAdsTracker : IAdsTracker {
  void SetTrackingOrigin(const std::string&) override {}
  void OnAdStarted() override {}
  void OnAdFinished() override {}
  void TrackEvent(const std::string&, bool, std::optional<int>, std::optional<int>) override {}
};

struct StubVideoAdsService : IVideoAdsService {
  bool ready = false;
  VideoAdsState state = VideoAdsState::Idle;
  void Initialize() override {}
  void LoadVideoAd() override {}
  void ShowVideoAd() override {}
  void SetGdprConsent(bool) override {}
  bool IsVideoAdReady() const override { return ready; }
  VideoAdsState GetState() const override { return state; }
  Signal<VideoAdsState>& VideoAdsStatusUpdatedSignal() override { return updated; }
  Signal<>& VideoAdsInitialisedSignal() override { return initialised; }
  IAdsTracker& VideoAdsTracker() override { return tracker; }

  // Sets the state and announces it, as the real service does on a change.
  void Announce(VideoAdsState next) {
    state = next;
    updated.Dispatch(next);
  }

  Signal<VideoAdsState> updated;
  Signal<> initialised;
  StubAdsTracker tracker;
};

struct StubInterstitialAdsService : IInterstitialAdsService {
  InterstitialAdState state = InterstitialAdState::OfferUnavailable;
  void Initialize() override {}
  void LoadInterstitial() override {}
  void ShowInterstitial(const std::string&) override {}
  InterstitialAdState GetInterstitialState() const override { return state; }
  Signal<>& InterstitalAdsInitialisedSignal() override { return initialised; }
  Signal<InterstitialAdState>& InterstitalAdsStatusUpdatedSignal() override { return updated; }

  Signal<> initialised;
  Signal<InterstitialAdState> updated;
};
