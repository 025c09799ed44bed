#pragma once
// The platform forms of the support desk behind HelpshiftService: the device form over the
// support SDK (and the app platform's push tokens), the editor form that only logs, and
// the browser form that opens the FAQ category page.
#include <memory>
#include <string>

#include "foundation/commands/coroutine_runner.h"
#include "sdk/support_desk/support_sdk.h"
#include "shell/neighbours/device_services.h"

class BaseHelpshiftServiceInternal {
 public:
  virtual ~BaseHelpshiftServiceInternal() = default;
  virtual void Init(Foundation::CoroutineRunner* runner) = 0;
  virtual void ShowFaq(IHelpshiftServiceMetaDataProvider& provider) = 0;
  virtual void ShowSingleFaq(const std::string& faqId, IHelpshiftServiceMetaDataProvider& provider) = 0;
  virtual void OnDestroy() = 0;
};

class DeviceHelpshiftServiceInternal final : public BaseHelpshiftServiceInternal {
 public:
  // Build settings of the desk's account (GAME_HELPSHIFT_API_KEY, _DOMAIN, _APP_ID).
  static const char* const API_KEY;
  static const char* const DOMAIN;
  static const char* const APP_ID;
  static constexpr const char* HELPSHIFT_RECIEVER_OBJECT = "HelpshiftService";

  DeviceHelpshiftServiceInternal(std::shared_ptr<sdk::ISupportSdk> sdk, std::shared_ptr<sdk::IAppPlatform> platform)
      : sdk_(std::move(sdk)), platform_(std::move(platform)) {}

  void Init(Foundation::CoroutineRunner* runner) override;
  void ShowFaq(IHelpshiftServiceMetaDataProvider& provider) override;
  void ShowSingleFaq(const std::string& faqId, IHelpshiftServiceMetaDataProvider& provider) override;
  void OnDestroy() override;

  // The install configuration's five entries, in order.
  static sdk::ISupportSdk::Config InstallConfig();
  // {"enableContactUs": "always"} for a paying player, else after viewing FAQs.
  static sdk::ISupportSdk::Config ContactUsConfig(bool paidUser);
  // The metadata map in its order; vyxUserId is the service platform's user id.
  static sdk::ISupportSdk::MetaData MetaData(IHelpshiftServiceMetaDataProvider& provider, const std::string& vyxUserId);
  void UpdateMetaData(IHelpshiftServiceMetaDataProvider& provider);

  sdk::IAppPlatform::DependencyStatus dependencyStatus() const { return dependencyStatus_; }
  // The dependency check's answer, on the main thread.
  void OnDependencyStatus(sdk::IAppPlatform::DependencyStatus status);
  void OnTokenReceived(const std::string& token);

 private:
  std::shared_ptr<sdk::ISupportSdk> sdk_;
  std::shared_ptr<sdk::IAppPlatform> platform_;
  sdk::IAppPlatform::DependencyStatus dependencyStatus_ = sdk::IAppPlatform::DependencyStatus::UnavailableOther;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class EditorHelpshiftServiceInternal final : public BaseHelpshiftServiceInternal {
 public:
  void Init(Foundation::CoroutineRunner*) override {}
  void ShowFaq(IHelpshiftServiceMetaDataProvider& provider) override;
  void ShowSingleFaq(const std::string& faqId, IHelpshiftServiceMetaDataProvider& provider) override;
  void OnDestroy() override {}
};

// Both kinds of FAQ open the game's FAQ category on the support site (a setting).
class WebGLHelpshiftServiceInternal final : public BaseHelpshiftServiceInternal {
 public:
  static constexpr const char* FaqCategory = "20049026";
  explicit WebGLHelpshiftServiceInternal(std::string siteUrl) : site_(std::move(siteUrl)) {}
  void Init(Foundation::CoroutineRunner*) override {}
  void ShowFaq(IHelpshiftServiceMetaDataProvider& provider) override;
  void ShowSingleFaq(const std::string& faqId, IHelpshiftServiceMetaDataProvider& provider) override;
  void OnDestroy() override {}
  std::string CategoryAddress() const;

 private:
  std::string site_;
};
