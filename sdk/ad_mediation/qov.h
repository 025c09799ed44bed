#pragma once
// The process-wide facade the ads service calls: forwards every operation to the
// platform's sdk unchanged, except the version, which is the bridge's own.
#include <memory>

#include "sdk/ad_mediation/i_qov_sdk.h"

namespace Drumvale {

class Qov {
 public:
  static constexpr const char* DEFAULT_INTERSTITIAL = "Default Interstitial";
  static constexpr const char* DEFAULT_REWARDED = "Default Rewarded";

  // Made on first use over the desktop simulation (the build has no plug-in); see ForAndroid.
  static Qov& Instance();
  // Replaces the facade's sdk (start-up binds the simulation with its settings; tests a fake);
  // nothing makes the next Instance start afresh.
  static void Use(std::shared_ptr<IQovSdk> sdk);
  // The phone's form: logs "Loading QOV Android wrapper" and binds QovAndroid.
  static void UseAndroid();

  IQovSdk& Sdk() { return *sdk_; }

  void Initialize(const std::string& applicationId, std::shared_ptr<IQovListener> listener) {
    sdk_->Initialize(applicationId, std::move(listener));
  }
  bool IsInterstitialReady(const std::string& placement) { return sdk_->IsInterstitialReady(placement); }
  bool IsRewardedVideoReady(const std::string& placement) { return sdk_->IsRewardedVideoReady(placement); }
  std::string GetQovSdkVersion();
  void SetServerCallbackData(const std::string& data) { sdk_->SetServerCallbackData(data); }
  void ShowInterstitial(const std::string& placement) { sdk_->ShowInterstitial(placement); }
  void ShowRewardedVideo(const std::string& placement) { sdk_->ShowRewardedVideo(placement); }
  void LoadInterstitial(const std::string& placement) { sdk_->LoadInterstitial(placement); }
  void LoadRewardedVideo(const std::string& placement) { sdk_->LoadRewardedVideo(placement); }
  void SetCustomProperty(const std::string& name, const std::string& value) { sdk_->SetCustomProperty(name, value); }
  void SetUserId(const std::string& userId) { sdk_->SetUserId(userId); }
  void SetPrivacyConsent(int consent) { sdk_->SetPrivacyConsent(consent); }
  void SetPrivacyConsent(int consent, AdNetworkType network) { sdk_->SetPrivacyConsent(consent, network); }
  void SetUserUnderAgeOfConsent(bool underAge) { sdk_->SetUserUnderAgeOfConsent(underAge); }
  void SetDebugLogEnabled(bool enabled) { sdk_->SetDebugLogEnabled(enabled); }
  void TestIntegration() { sdk_->TestIntegration(); }

 private:
  explicit Qov(std::shared_ptr<IQovSdk> sdk) : sdk_(std::move(sdk)) {}
  static std::unique_ptr<Qov>& Slot();

  std::shared_ptr<IQovSdk> sdk_;
};

}  // namespace Drumvale
