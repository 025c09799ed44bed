#pragma once
// The game's one front to the ad mediation: rewarded videos on "Default Rewarded",
// interstitials on "Default Interstitial". The mediation reports on its own thread; each
// report is copied and posted to the main thread, where alone state, signals and trackers
// are touched.
#include <functional>
#include <memory>
#include <string>

#include "foundation/signals/signal.h"
#include "sdk/ad_mediation/i_qov_listener.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/ads_tracker.h"

class VideoAdsService : public IVideoAdsService,
                        public IInterstitialAdsService,
                        public std::enable_shared_from_this<VideoAdsService> {
 public:
  using State = VideoAdsState;

  struct Settings {
    std::string applicationId = "4029157736";  // the game on the ad platform
    bool production = false;                   // the SDK's debug log is on in every other environment
    std::function<bool()> personalisedAds = [] { return false; };
    AdsTracker::Sink trackingSink;  // empty: Tracking::Track
    // Runs before the mediation is asked to show an ad (the desktop build puts up the
    // simulation's screen).
    std::function<void()> beforeShow;
  };

  VideoAdsService();
  explicit VideoAdsService(Settings settings);

  // Must be held by a shared_ptr: it hands the mediation a listener that refers back to it.
  // Both interfaces' Initialize: the one object sets up the mediation and listens to it.
  void Initialize() override;
  void LoadVideoAd() override;
  void ShowVideoAd() override;
  void SetGdprConsent(bool personalised) override;
  bool IsVideoAdReady() const override;
  State GetState() const override { return _state; }
  Signal<State>& VideoAdsStatusUpdatedSignal() override { return _videoAdsStatusUpdatedSignal; }
  Signal<>& VideoAdsInitialisedSignal() override { return _videoAdsInitialisedSignal; }
  // Made by Initialize; before it, a tracker that sends nothing.
  AdsTracker& VideoAdsTracker() override { return videoAdsTracker_ ? *videoAdsTracker_ : unsentTracker_; }

  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& origin) override;
  InterstitialAdState GetInterstitialState() const override;
  Signal<>& InterstitalAdsInitialisedSignal() override { return _interstitialAdsInitialisedSignal; }
  Signal<InterstitialAdState>& InterstitalAdsStatusUpdatedSignal() override { return _interstitialAdsStatusUpdatedSignal; }
  AdsTracker& InterstitialTracker() { return interstitialTracker; }

  // The reports as they act on the main thread (the listener posts them here).
  void HandleLoaded(Drumvale::AdType type, const std::string& provider);
  void HandleFailedToLoad(Drumvale::AdType type, const std::string& error);
  void HandleFailedToShow(Drumvale::AdType type, const std::string& error);
  void HandleOpened(Drumvale::AdType type);
  void HandleClicked(Drumvale::AdType type);
  void HandleClosed(Drumvale::AdType type);
  void HandleRewardedVideoCompleted();

 private:
  class Listener;
  void SetState(State state);

  Signal<State> _videoAdsStatusUpdatedSignal;
  Signal<> _videoAdsInitialisedSignal;
  State _state = State::NotInitialized;
  Signal<> _interstitialAdsInitialisedSignal;
  Signal<InterstitialAdState> _interstitialAdsStatusUpdatedSignal;
  AdsTracker interstitialTracker;
  std::unique_ptr<AdsTracker> videoAdsTracker_;
  Settings settings_;
  AdsTracker unsentTracker_{"video_ads", [](const std::string&, Zintu::Services::Tracking::ParameterMap) {}};
};

