/*
 * Answers the social, advert and achievement interfaces from constants and a few in-memory fields.
 * Where an outcome is signalled, the dispatch happens inside the call itself, so a listener has to
 * be connected before it makes the call. Signals and the tracker are members handed out by
 * reference, so those references are valid only as long as the service object lives. Nothing is
 * stored between runs of the program.
 */
#pragma once
// Social network and ads without their SDKs: never logged in, no gift links, ads never
// ready (a load ends at once as failed), nothing scheduled on the device.
#include <string>

#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/local_notifications.h"

class OfflineFacebookManager : public IFacebookManager {
 public:
  // A null routine stands for no work: there is nothing here that would span a frame.
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return false; }
  void HandleGiftLink() override {}
};

class OfflineVideoAdsService : public IVideoAdsService {
 public:
  void Initialize() override {
    // The state changes before the dispatch, so a listener that calls GetState() from the signal
    // reads Idle and not NotInitialized.
    state_ = VideoAdsState::Idle;
    initialised_.Dispatch();
  }
  void LoadVideoAd() override {}
  void ShowVideoAd() override {}
  void SetGdprConsent(bool consent) override { consent_ = consent; }
  bool IsVideoAdReady() const override { return false; }
  VideoAdsState GetState() const override { return state_; }
  Signal<VideoAdsState>& VideoAdsStatusUpdatedSignal() override { return updated_; }
  Signal<>& VideoAdsInitialisedSignal() override { return initialised_; }
  IAdsTracker& VideoAdsTracker() override { return tracker_; }
  bool Consent() const { return consent_; }

 private:
  // VideoAdsTracker() must return a reference and so needs a real object even here; this one drops
  // what it is told.
  struct UnsentTracker final : IAdsTracker {
    void SetTrackingOrigin(const std::string&) override {}
    void OnAdStarted() override {}
    void OnAdFinished() override {}
    void TrackEvent(const std::string&, bool, std::optional<int>, std::optional<int>) override {}
  };
  VideoAdsState state_ = VideoAdsState::NotInitialized;
  bool consent_ = false;
  Signal<VideoAdsState> updated_;
  Signal<> initialised_;
  UnsentTracker tracker_;
};

class OfflineInterstitialAdsService : public IInterstitialAdsService {
 public:
  void Initialize() override {}
  void LoadInterstitial() override {}
  // The refusal is sent before the call returns, so a caller that waits for the status signal
  // after asking for an advert still gets its answer.
  void ShowInterstitial(const std::string&) override { updated_.Dispatch(InterstitialAdState::OfferUnavailable); }
  InterstitialAdState GetInterstitialState() const override { return InterstitialAdState::OfferUnavailable; }
  Signal<>& InterstitalAdsInitialisedSignal() override { return initialised_; }
  Signal<InterstitialAdState>& InterstitalAdsStatusUpdatedSignal() override { return updated_; }

 private:
  Signal<> initialised_;
  Signal<InterstitialAdState> updated_;
};

class OfflineVideoAdsManager : public IVideoAdsManager {
 public:
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return seen_; }
  void SetXpBoostPopupSeen(bool seen) override { seen_ = seen; }

 private:
  bool seen_ = false;
};

// Never signed in: achievement calls finish at once and nothing is answered.
class OfflineAchievementManager : public IAchievementManager {
 public:
  Signal<bool>& AuthenticateSignal() override { return authenticated_; }
  Signal<bool, Achievement::Type>& AchievementUnlockedSignal() override { return unlocked_; }
  void Initialize() override {}
  // Reports the failed sign-in synchronously; a listener added after this call has missed it.
  void Authenticate() override { authenticated_.Dispatch(false); }
  bool IsAuthenticated() const override { return false; }
  void ShowNativeAchievementUi() override {}
  bool IsNativeUiAvaiable() const override { return false; }
  void UnlockAchievement(Achievement::Type) override {}
  void IncrementAchievement(Achievement::Type, std::int32_t) override {}

 private:
  Signal<bool> authenticated_;
  Signal<bool, Achievement::Type> unlocked_;
};

