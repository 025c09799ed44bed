#pragma once
// The mediation network's operations, as the ads service calls them.
#include <memory>
#include <string>

#include "sdk/ad_mediation/ad_types.h"
#include "sdk/ad_mediation/i_qov_listener.h"

namespace Drumvale {

class IQovSdk {
 public:
  virtual ~IQovSdk() = default;
  // The listener must outlive the sdk's reports (the ads service lives as long as the game).
  virtual void Initialize(const std::string& applicationId, std::shared_ptr<IQovListener> listener) = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual bool IsRewardedVideoReady(const std::string& placement) = 0;
  virtual std::string GetQovSdkVersion() = 0;
  virtual void SetServerCallbackData(const std::string& data) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void LoadInterstitial(const std::string& placement) = 0;
  virtual void LoadRewardedVideo(const std::string& placement) = 0;
  virtual void SetCustomProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetPrivacyConsent(int consent) = 0;
  virtual void SetPrivacyConsent(int consent, AdNetworkType network) = 0;
  virtual void SetUserUnderAgeOfConsent(bool underAge) = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  virtual void TestIntegration() = 0;
};

}  // namespace Drumvale
