#pragma once
// The support-desk SDK as the game reaches it: install, language, the player's identity and
// metadata, the FAQ screens, the unread count and the push token. Answers come back as
// messages by name (object, method, text) to the receiver the install configuration names.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

class ISupportSdk {
 public:
  // Ordered key/value pairs: install and FAQ configurations.
  using Config = std::vector<std::pair<std::string, std::string>>;
  // A metadata value: a text or a list of texts (the tags).
  using MetaValue = std::variant<std::string, std::vector<std::string>>;
  using MetaData = std::vector<std::pair<std::string, MetaValue>>;
  using MessageReceiver = std::function<void(const std::string& object, const std::string& method, const std::string& text)>;

  // The install configuration's entry naming the object that receives the callbacks.
  static constexpr const char* ReceiverObjectKey = "callbackReceiverObject";

  virtual ~ISupportSdk() = default;
  virtual void SetMessageReceiver(MessageReceiver receiver) = 0;
  virtual void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                       const Config& config) = 0;
  virtual void SetSDKLanguage(const std::string& code) = 0;
  virtual void SetUserIdentifier(const std::string& id) = 0;
  virtual void SetNameAndEmail(const std::string& name, const std::string& email) = 0;
  virtual void SetMetaData(const MetaData& metaData) = 0;
  virtual void ShowFAQs(const Config& config) = 0;
  virtual void ShowSingleFAQ(const std::string& faqId, const Config& config) = 0;
  // Answered by "didReceiveUnreadMessagesCount" (or the notification count) to the receiver.
  virtual void RequestUnreadMessagesCount(bool isAsync) = 0;
  virtual void RegisterDeviceToken(const std::string& token) = 0;
};

// The mobile app platform's part the support desk needs: its dependency check and the
// push-messaging token event.
class IAppPlatform {
 public:
  enum class DependencyStatus : int { Available = 0, UnavailableOther = 1 };
  using TokenListener = std::function<void(const std::string& token)>;

  virtual ~IAppPlatform() = default;
  // May answer on another thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> answer) = 0;
  // One listener at a time; an empty function unsubscribes.
  virtual void SetTokenListener(TokenListener listener) = 0;
};

const char* NameOf(IAppPlatform::DependencyStatus status);

}  // namespace sdk
