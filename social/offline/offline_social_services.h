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
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return false; }
  void HandleGiftLink() override {}
};

class OfflineVideoAdsService : public IVideoAdsService {
 public:
  void Initialize() override { initialized_ = true; }
  void SetGdprConsent(bool consent) override { consent_ = consent; }
  bool IsInitialized() const override { return initialized_; }
  bool IsVideoAvailable() const override { return false; }
  bool IsVideoPlaying() const override { return false; }
  void LoadVideo() override {}
  bool Consent() const { return consent_; }

 private:
  bool initialized_ = false;
  bool consent_ = false;
};

class OfflineInterstitialAdsService : public IInterstitialAdsService {
 public:
  void Initialize() override {}
  InterstitialState State() const override { return state_; }
  void LoadInterstitial() override { state_ = InterstitialState::Failed; }

 private:
  InterstitialState state_ = InterstitialState::NotLoaded;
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

