#pragma once
// IQovSdk over the plug-in call interface: each operation is one static-method call of
// the plug-in's Java class, made through one object of that class.
#include <memory>
#include <optional>

#include "sdk/ad_mediation/i_qov_sdk.h"
#include "sdk/ad_mediation/qov_loom_plugin_listener_proxy.h"
#include "sdk/native_plugin/native_plugin.h"

namespace Drumvale {

class QovAndroid : public IQovSdk {
 public:
  static constexpr const char* PluginClass = "com.drumvale.sdk.loom.QovLoomPlugin";
  // The engine's player class, whose current activity the plug-in needs.
  static constexpr const char* PlayerClass = "com.loom3d.player.LoomPlayer";

  void Initialize(const std::string& applicationId, std::shared_ptr<IQovListener> listener) override;
  bool IsInterstitialReady(const std::string& placement) override;
  bool IsRewardedVideoReady(const std::string& placement) override;
  std::string GetQovSdkVersion() override;
  void SetServerCallbackData(const std::string& data) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowRewardedVideo(const std::string& placement) override;
  void LoadInterstitial(const std::string& placement) override;
  void LoadRewardedVideo(const std::string& placement) override;
  void SetCustomProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& userId) override;
  void SetPrivacyConsent(int consent) override;
  void SetPrivacyConsent(int consent, AdNetworkType network) override;
  void SetUserUnderAgeOfConsent(bool underAge) override;
  void SetDebugLogEnabled(bool enabled) override;
  void TestIntegration() override;

  // The proxy handed to "init" (the plug-in calls it back by method name).
  QovLoomPluginListenerProxy* ListenerProxy() { return proxy_.get(); }

 private:
  static sdk::PluginObjectRef Plugin();
  static sdk::PluginValue CurrentActivity();
  static sdk::PluginValue Call(const std::string& method, std::vector<sdk::PluginValue> args);

  std::unique_ptr<QovLoomPluginListenerProxy> proxy_;
};

}  // namespace Drumvale
