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
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/ads_tracker.h"

enum class InterstitialAdState : int {
  NotInitialized = 0,
  Initialized = 1,
  RefreshingOffer = 2,
  OfferAvailable = 3,
  OfferUnavailable = 4,
  OfferExpired = 5,
  AbortedOffer = 6,
  CompletedOffer = 7,
};

class VideoAdsService : public IVideoAdsService, public std::enable_shared_from_this<VideoAdsService> {
 public:
  enum class State : int {
    NotInitialized = 0,
    Idle = 1,
    OffersAvailable = 2,
    OffersUnavailable = 3,
    Playing = 4,
    AbortedOffer = 5,
    CompletedOffer = 6,
    Error = 7,
  };

  struct Settings {
    std::string applicationId = "4029157736";  // the game on the ad platform
    bool production = false;                   // the SDK's debug log is on in every other environment
    std::function<bool()> personalisedAds = [] { return false; };
    AdsTracker::Sink trackingSink;  // empty: Tracking::Track
  };

  VideoAdsService();
  explicit VideoAdsService(Settings settings);

  // Must be held by a shared_ptr: it hands the mediation a listener that refers back to it.
  void Initialize() override;
  void LoadVideoAd();
  void ShowVideoAd();
  void SetGdprConsent(bool personalised) override;
  bool IsVideoAdReady() const;
  State GetState() const { return _state; }
  Signal<State>& VideoAdsStatusUpdatedSignal() { return _videoAdsStatusUpdatedSignal; }
  Signal<>& VideoAdsInitialisedSignal() { return _videoAdsInitialisedSignal; }
  AdsTracker& VideoAdsTracker() { return *videoAdsTracker_; }

  // The game's screens reach the service through IVideoAdsService; a shown video runs
  // ShowVideoAdCommand's steps (RewardedVideoPlayback) with the manager's daily views.
  bool IsInitialized() const override { return _state != State::NotInitialized; }
  bool IsVideoAvailable() const override { return IsVideoAdReady(); }
  bool IsVideoPlaying() const override { return _state == State::Playing; }
  void LoadVideo() override { LoadVideoAd(); }
  engine::RoutinePtr ShowRewardedVideo(const std::string& origin, std::shared_ptr<VideoAdOutcome> outcome) override;
  void SetVideoAdsManager(std::weak_ptr<const IVideoAdsManager> manager) { manager_ = std::move(manager); }

  void LoadInterstitial();
  void ShowInterstitial(const std::string& origin);
  InterstitialAdState GetInterstitialState() const;
  Signal<>& InterstitalAdsInitialisedSignal() { return _interstitialAdsInitialisedSignal; }
  Signal<InterstitialAdState>& InterstitalAdsStatusUpdatedSignal() { return _interstitialAdsStatusUpdatedSignal; }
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
  std::weak_ptr<const IVideoAdsManager> manager_;  // the manager holds the service
};

