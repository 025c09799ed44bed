#pragma once
// The support desk as the game uses it: installed at start-up (Initialize makes the device
// form over the support SDK), keeps the unread count the desk reports through its named
// callbacks, and opens the FAQ screens after handing the desk the player's metadata.
#include <memory>
#include <string>

#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "sdk/support_desk/support_sdk.h"
#include "shell/neighbours/device_services.h"
#include "social/support_desk/helpshift_service_internal.h"

class HelpshiftService final : public IHelpshiftService, public Injection::Injectable {
 public:
  HelpshiftService(std::shared_ptr<sdk::ISupportSdk> sdk, std::shared_ptr<sdk::IAppPlatform> platform);
  ~HelpshiftService() override;

  void Initialize() override;
  void ShowFAQ(IHelpshiftServiceMetaDataProvider& metaDataProvider) override;
  void ShowSingleFAQ(const std::string& faqId, IHelpshiftServiceMetaDataProvider& metaDataProvider) override;
  int GetNotificationCount() const override { return _notificationCount; }

  // The SDK's messages to the "HelpshiftService" object; the count as text.
  void didReceiveNotificationCount(const std::string& count);
  void didReceiveUnreadMessagesCount(const std::string& count);
  void didReceiveInAppNotificationCount(const std::string& count);
  // A message by name; other objects' messages and unknown methods are ignored.
  void OnMessage(const std::string& object, const std::string& method, const std::string& text);

  void OnDestroy();

 private:
  void StoreCount(const std::string& text, const char* warning);

  int _notificationCount = 0;
  std::shared_ptr<sdk::ISupportSdk> sdk_;
  std::shared_ptr<sdk::IAppPlatform> platform_;
  std::unique_ptr<BaseHelpshiftServiceInternal> _helpshiftServiceInternal;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, _coroutineRunner)
};

GAME_TYPE_NAME(HelpshiftService, "HelpshiftService")
