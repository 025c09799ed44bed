/*
 * Passes the game's support calls to an internal form and turns the SDK's named text messages into
 * one unread count. Initialize creates that form; before it, and after OnDestroy, the FAQ calls do
 * nothing. Messages enter through OnMessage, which picks a handler by method name, and the
 * handlers all write the same count, so the latest message wins.
 */
#include "social/support_desk/helpshift_service.h"

#include <charconv>

#include "engine/runtime/log.h"

HelpshiftService::HelpshiftService(std::shared_ptr<sdk::ISupportSdk> sdk, std::shared_ptr<sdk::IAppPlatform> platform)
    : sdk_(std::move(sdk)), platform_(std::move(platform)) {}

HelpshiftService::~HelpshiftService() { OnDestroy(); }

void HelpshiftService::Initialize() {
  // A repeated call must not install the SDK a second time.
  if (_helpshiftServiceInternal) return;
  // The receiver is set before Init, because Init asks for the unread count and the answer needs
  // somewhere to go.
  if (sdk_) sdk_->SetMessageReceiver([this](const std::string& object, const std::string& method,
                                            const std::string& text) { OnMessage(object, method, text); });
  _helpshiftServiceInternal = std::make_unique<DeviceHelpshiftServiceInternal>(sdk_, platform_);
  _helpshiftServiceInternal->Init(_coroutineRunner);
}

void HelpshiftService::ShowFAQ(IHelpshiftServiceMetaDataProvider& metaDataProvider) {
  if (_helpshiftServiceInternal) _helpshiftServiceInternal->ShowFaq(metaDataProvider);
}

void HelpshiftService::ShowSingleFAQ(const std::string& faqId, IHelpshiftServiceMetaDataProvider& metaDataProvider) {
  if (_helpshiftServiceInternal) _helpshiftServiceInternal->ShowSingleFaq(faqId, metaDataProvider);
}

void HelpshiftService::StoreCount(const std::string& text, const char* warning) {
  int value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be a number that fits an int: "12" stores 12, while "12a", " 12" and
  // "99999999999" store 0 and log a warning.
  auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) {
    _notificationCount = 0;
    engine::Log::Warning(warning + text);
    return;
  }
  _notificationCount = value;
}

void HelpshiftService::didReceiveNotificationCount(const std::string& count) {
  StoreCount(count, "Could not parse helpshift notification count. Count: ");
}

void HelpshiftService::didReceiveUnreadMessagesCount(const std::string& count) {
  StoreCount(count, "Could not parse helpshift notification count. Count: ");
}

void HelpshiftService::didReceiveInAppNotificationCount(const std::string& count) {
  StoreCount(count, "Could not parse helpshift In-app notification count. Count: ");
}

void HelpshiftService::OnMessage(const std::string& object, const std::string& method, const std::string& text) {
  if (object != DeviceHelpshiftServiceInternal::HELPSHIFT_RECIEVER_OBJECT) return;
  if (method == "didReceiveNotificationCount")
    didReceiveNotificationCount(text);
  else if (method == "didReceiveUnreadMessagesCount")
    didReceiveUnreadMessagesCount(text);
  else if (method == "didReceiveInAppNotificationCount")
    didReceiveInAppNotificationCount(text);
}

void HelpshiftService::OnDestroy() {
  // The receiver captures this object, so it is removed before anything is torn down. The
  // destructor calls OnDestroy too, so it has to tolerate running twice.
  if (sdk_) sdk_->SetMessageReceiver(nullptr);
  if (_helpshiftServiceInternal) _helpshiftServiceInternal->OnDestroy();
  _helpshiftServiceInternal.reset();
}
