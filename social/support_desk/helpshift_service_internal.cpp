/*
 * Implements three forms of the support desk: one drives the support SDK, one only writes to the
 * log, and one opens a web page. In the SDK form, Init installs the desk and then checks the
 * platform's dependencies; if they are available, a listener passes device tokens on to the SDK.
 * Its FAQ calls send the player's current metadata before opening a screen, and OnDestroy takes
 * the token listener away.
 */
#include "social/support_desk/helpshift_service_internal.h"

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log.h"
#include "foundation/threading/scheduler.h"
#include "shell/localization/localization_service.h"
#include "shell/services/vyx_service.h"

#ifndef GAME_HELPSHIFT_API_KEY
// The build can define each of the three values on its own; the fallbacks let the file compile
// without them.
#define GAME_HELPSHIFT_API_KEY ""
#endif
#ifndef GAME_HELPSHIFT_DOMAIN
#define GAME_HELPSHIFT_DOMAIN ""
#endif
#ifndef GAME_HELPSHIFT_APP_ID
#define GAME_HELPSHIFT_APP_ID ""
#endif

const char* const DeviceHelpshiftServiceInternal::API_KEY = GAME_HELPSHIFT_API_KEY;
const char* const DeviceHelpshiftServiceInternal::DOMAIN = GAME_HELPSHIFT_DOMAIN;
const char* const DeviceHelpshiftServiceInternal::APP_ID = GAME_HELPSHIFT_APP_ID;

using Status = sdk::IAppPlatform::DependencyStatus;

// The receiver entry names the object that the SDK addresses its messages to. It has to be the
// same constant that HelpshiftService::OnMessage compares with, or the count messages would be
// dropped.
sdk::ISupportSdk::Config DeviceHelpshiftServiceInternal::InstallConfig() {
  return {{"notificationIcon", "notification_icon_small"},
          {"largeNotificationIcon", "notification_icon"},
          {"notificationSound", "notification_sound"},
          {"enableInAppNotification", "yes"},
          {sdk::ISupportSdk::ReceiverObjectKey, HELPSHIFT_RECIEVER_OBJECT}};
}

// Paying users can contact support at once, the others only after viewing FAQs.
sdk::ISupportSdk::Config DeviceHelpshiftServiceInternal::ContactUsConfig(bool paidUser) {
  return {{"enableContactUs", paidUser ? "always" : "after_viewing_faqs"}};
}

// Install comes before the other SDK calls. Without an SDK nothing happens, not even the
// dependency check, since a token would have nowhere to go; without a platform the desk still
// works but gets no tokens.
void DeviceHelpshiftServiceInternal::Init(Foundation::CoroutineRunner*) {
  if (!sdk_) return;
  sdk_->Install(API_KEY, DOMAIN, APP_ID, InstallConfig());
  sdk_->SetSDKLanguage(LocalizationConstants::LanguageToHelpshiftCode(LocalizationService::GetCurrentLanguage()));
  sdk_->RequestUnreadMessagesCount(true);
  if (!platform_) return;
  std::weak_ptr<bool> alive = alive_;
  platform_->CheckDependencies([this, alive](Status status) {
    // The status is handled on the main thread, whichever thread the check answers on.
    ThreadSafe::Scheduler::StartOnMainThread([this, alive, status] {
      if (alive.lock()) OnDependencyStatus(status);
    });
  });
}

void DeviceHelpshiftServiceInternal::OnDependencyStatus(Status status) {
  // Kept because OnDestroy uses it to tell whether a token listener was set.
  dependencyStatus_ = status;
  if (status == Status::Available) {
    if (platform_) platform_->SetTokenListener([this](const std::string& token) { OnTokenReceived(token); });
  } else {
    engine::Log::Warning(std::string("[Firebase] dependency error: ") + sdk::NameOf(status));
  }
}

void DeviceHelpshiftServiceInternal::OnTokenReceived(const std::string& token) {
  if (!token.empty() && sdk_) sdk_->RegisterDeviceToken(token);
}

void DeviceHelpshiftServiceInternal::OnDestroy() {
  *alive_ = false;
  // The listener captures this object and must not outlive it. It was set only if the status was
  // Available, so only then is it removed.
  if (dependencyStatus_ == Status::Available && platform_) platform_->SetTokenListener(nullptr);
}

// Gold and coins are left out unless above zero, while level, score and rounds are sent even at 0.
// The tags repeat some values: a paying user on version "1.2" gets "paid", "1.2", the build
// environment and the platform, and other users get the same list without "paid".
sdk::ISupportSdk::MetaData DeviceHelpshiftServiceInternal::MetaData(IHelpshiftServiceMetaDataProvider& provider,
                                                                   const std::string& vyxUserId) {
  const bool paid = provider.IsPaidUser();
  sdk::ISupportSdk::MetaData map;
  map.emplace_back("usertype", paid ? "paid" : "non-paid");
  map.emplace_back("level", std::to_string(provider.GetPlayerLevel()));
  map.emplace_back("score", std::to_string(provider.GetWeeklyHighscore()));
  if (int gold = provider.GetAmountOfGold(); gold > 0) map.emplace_back("gold", std::to_string(gold));
  if (int coins = provider.GetAmountOfCoins(); coins > 0) map.emplace_back("coins", std::to_string(coins));
  map.emplace_back("played_rounds", std::to_string(provider.GetPlayedRounds()));
  map.emplace_back("device_id", provider.GetDeviceId());
  map.emplace_back("user_id", provider.GetUserId());
  const std::string version = provider.GetAppVersion();
  map.emplace_back("version", version);
  map.emplace_back("vyxuserid", vyxUserId);
  std::vector<std::string> tags;
  if (paid) tags.push_back("paid");
  tags.push_back(version);
  tags.push_back(provider.GetBuildEnvironment());
  tags.push_back(provider.GetPlatformAsShortenedString());
  map.emplace_back("hs-tags", std::move(tags));
  return map;
}

void DeviceHelpshiftServiceInternal::UpdateMetaData(IHelpshiftServiceMetaDataProvider& provider) {
  if (!sdk_) return;
  sdk_->SetUserIdentifier(provider.GetUserId());
  // An empty name is not sent; the email is passed as empty text.
  if (std::string name = provider.GetUsername(); !name.empty()) sdk_->SetNameAndEmail(name, "");
  IVyxPlatform* vyx = VyxService::Platform();
  // The id stays empty when there is no platform or nobody is signed in, and the metadata entry is
  // then sent with an empty value.
  const std::string vyxUserId = vyx && vyx->IsSignedIn() ? vyx->Authentication().user_id : std::string();
  sdk_->SetMetaData(MetaData(provider, vyxUserId));
}

void DeviceHelpshiftServiceInternal::ShowFaq(IHelpshiftServiceMetaDataProvider& provider) {
  // Runs on each opening, so the desk sees the player's level and balances as they are now.
  UpdateMetaData(provider);
  if (sdk_) sdk_->ShowFAQs(ContactUsConfig(provider.IsPaidUser()));
}

void DeviceHelpshiftServiceInternal::ShowSingleFaq(const std::string& faqId, IHelpshiftServiceMetaDataProvider& provider) {
  UpdateMetaData(provider);
  if (sdk_) sdk_->ShowSingleFAQ(faqId, ContactUsConfig(provider.IsPaidUser()));
}

void EditorHelpshiftServiceInternal::ShowFaq(IHelpshiftServiceMetaDataProvider&) {
  engine::Log::Info("Would show Helpshift FAQ");
}

void EditorHelpshiftServiceInternal::ShowSingleFaq(const std::string&, IHelpshiftServiceMetaDataProvider&) {
  engine::Log::Info("Would show Helpshift Single FAQ");
}

// Trailing slashes are removed first, so a site ending in "//" still gets exactly one slash before
// "faq".
std::string WebGLHelpshiftServiceInternal::CategoryAddress() const {
  std::string site = site_;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/faq/category/" + FaqCategory;
}

void WebGLHelpshiftServiceInternal::ShowFaq(IHelpshiftServiceMetaDataProvider&) {
  engine::Platform::OpenURL(CategoryAddress());
}

// The web form opens the same category page for a single FAQ, whatever the id.
void WebGLHelpshiftServiceInternal::ShowSingleFaq(const std::string&, IHelpshiftServiceMetaDataProvider&) {
  engine::Platform::OpenURL(CategoryAddress());
}
