/*
 * Keeps both sides of the support desk in memory, with no thread or queue: an answer is given
 * inside the call that asks for it. Calls are appended to public vectors in call order for a test
 * to compare. An unread count reaches the right object only if SetMessageReceiver and Install,
 * with the receiver's entry, came before the request.
 */
#pragma once
// Test helper: a support SDK that records every call and answers the unread count with a
// text the test sets; and an app platform whose dependency answer and tokens the test gives.
#include <optional>
#include <string>
#include <vector>

#include "sdk/support_desk/support_sdk.h"

namespace sdk {

struct RecordingSupportSdk : ISupportSdk {
  // The method of the same name hides this type, so code outside has to write "struct" before it
  // to name it.
  struct Install {
    std::string apiKey, domain, appId;
    Config config;
  };
  struct Faq {
    std::optional<std::string> id;  // none: the list
    Config config;
  };
  MessageReceiver receiver;
  std::vector<Install> installs;
  std::vector<std::string> languages, userIds, tokens;
  std::vector<std::pair<std::string, std::string>> namesAndEmails;
  std::vector<MetaData> metaData;
  std::vector<Faq> faqs;
  std::vector<bool> countRequests;
  std::string countAnswer = "0";
  std::string receiverObject;

  void SetMessageReceiver(MessageReceiver r) override { receiver = std::move(r); }
  void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
               const Config& config) override {
    installs.push_back({apiKey, domain, appId, config});
    // If the key appears twice, the last value wins; without it, the name from an earlier install
    // stays.
    for (const auto& [key, value] : config)
      if (key == ReceiverObjectKey) receiverObject = value;
  }
  void SetSDKLanguage(const std::string& code) override { languages.push_back(code); }
  void SetUserIdentifier(const std::string& id) override { userIds.push_back(id); }
  void SetNameAndEmail(const std::string& name, const std::string& email) override {
    namesAndEmails.emplace_back(name, email);
  }
  void SetMetaData(const MetaData& data) override { metaData.push_back(data); }
  void ShowFAQs(const Config& config) override { faqs.push_back({std::nullopt, config}); }
  void ShowSingleFAQ(const std::string& id, const Config& config) override { faqs.push_back({id, config}); }
  void RequestUnreadMessagesCount(bool isAsync) override {
    countRequests.push_back(isAsync);
    // The request is recorded even when no receiver is set.
    if (receiver) receiver(receiverObject, "didReceiveUnreadMessagesCount", countAnswer);
  }
  void RegisterDeviceToken(const std::string& token) override { tokens.push_back(token); }
};

struct ScriptedAppPlatform : IAppPlatform {
  // Unavailable by default, so a test has to choose Available itself.
  DependencyStatus answer = DependencyStatus::UnavailableOther;
  TokenListener listener;
  int listenerChanges = 0;
  void CheckDependencies(std::function<void(DependencyStatus)> reply) override {
    // Calling an empty std::function would throw, hence the check.
    if (reply) reply(answer);
  }
  void SetTokenListener(TokenListener l) override {
    listener = std::move(l);
    // Unsubscribing with an empty function counts too: subscribing and then unsubscribing gives 2.
    ++listenerChanges;
  }
};

}  // namespace sdk
