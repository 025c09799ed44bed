#pragma once
// The desktop's support desk: the support site in the browser. The FAQ list opens the
// site's address, a single FAQ "<site>/faq/<id>" with the id percent-encoded as one path
// segment, both through engine::Platform::OpenURL. The site is a setting (GAME_SUPPORT_URL,
// https only); unset or not https, a warning is logged and nothing opens. The player's
// identity and metadata stay here: they never go into an address or a log. The unread count
// answers "0"; there is no push messaging.
#include <optional>
#include <string>

#include "sdk/support_desk/support_sdk.h"

namespace sdk {

class WebSupportSdk final : public ISupportSdk {
 public:
  static constexpr const char* SiteVariable = "GAME_SUPPORT_URL";

  explicit WebSupportSdk(std::string siteUrl) : site_(std::move(siteUrl)) {}
  static std::string SiteFromEnvironment();

  void SetMessageReceiver(MessageReceiver receiver) override { receiver_ = std::move(receiver); }
  void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
               const Config& config) override;
  void SetSDKLanguage(const std::string& code) override { language_ = code; }
  void SetUserIdentifier(const std::string& id) override { userId_ = id; }
  void SetNameAndEmail(const std::string& name, const std::string& email) override {
    name_ = name;
    email_ = email;
  }
  void SetMetaData(const MetaData& metaData) override { metaData_ = metaData; }
  void ShowFAQs(const Config& config) override;
  void ShowSingleFAQ(const std::string& faqId, const Config& config) override;
  void RequestUnreadMessagesCount(bool isAsync) override;
  void RegisterDeviceToken(const std::string&) override {}

  // The address a page opens at; none (with the warning) when the site is not usable.
  std::optional<std::string> FaqListAddress() const;
  std::optional<std::string> SingleFaqAddress(const std::string& faqId) const;

 private:
  std::optional<std::string> Site() const;

  std::string site_;
  std::string receiverObject_;
  MessageReceiver receiver_;
  std::string language_, userId_, name_, email_;
  MetaData metaData_;
};

// RFC 3986 percent-encoding of one path segment: everything but the unreserved characters.
std::string PercentEncodeSegment(const std::string& text);

// No dependency check passes on the desktop: no push messaging.
class DesktopAppPlatform final : public IAppPlatform {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> answer) override {
    if (answer) answer(DependencyStatus::UnavailableOther);
  }
  void SetTokenListener(TokenListener) override {}
};

}  // namespace sdk
