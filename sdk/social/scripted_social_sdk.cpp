/*
 * Stands in for the social network without any HTTP. Each asynchronous call is recorded in calls
 * at once and queues a closure, which Poll later runs to hand out the scripted answer. The
 * closures read the script fields on delivery, so a test may still change them between the call
 * and Poll.
 */
#include "sdk/social/scripted_social_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"

namespace sdk {

ScriptedSocialSdk::ScriptedSocialSdk() {
  if (engine::Runtime* runtime = engine::Runtime::Current()) frameHook_ = runtime->AddPollingHook([this] { Poll(); });
}

// Compares whole records: "login email" does not count "login email|user_friends".
int ScriptedSocialSdk::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedSocialSdk::Poll() {
  // Only the answers waiting now are delivered; one that a callback queues stays for the next
  // Poll.
  std::size_t n = queue_.size();
  for (std::size_t i = 0; i < n && !queue_.empty(); ++i) {
    auto answer = std::move(queue_.front());
    queue_.pop_front();
    if (engine::Runtime* world = engine::Runtime::Current()) world->NoteChange();  // an answer may change anything
    answer();
  }
}

void ScriptedSocialSdk::Init(std::function<void()> onInitComplete) {
  calls.push_back("init");
  queue_.push_back([this, onInitComplete = std::move(onInitComplete)] {
    initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
  });
}

void ScriptedSocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                 std::function<void(const SocialLoginAnswer&)> onAnswer) {
  // Two permissions "a" and "b" are recorded as "login a|b"; an empty list leaves "login " with
  // its trailing space.
  std::string joined;
  for (const auto& p : permissions) joined += (joined.empty() ? "" : "|") + p;
  calls.push_back("login " + joined);
  queue_.push_back([this, onAnswer = std::move(onAnswer)] {
    // An error, a cancelled login or an unset loginToken leaves the current session unchanged.
    if (loginToken && loginAnswer.error.empty() && !loginAnswer.cancelled) token = loginToken;
    if (onAnswer) onAnswer(loginAnswer);
  });
}

void ScriptedSocialSdk::LogOut() {
  calls.push_back("logout");
  token.reset();
}

void ScriptedSocialSdk::GraphRequest(std::string path, GraphMethod method, std::function<void(GraphAnswer)> onAnswer) {
  static const char* const kMethods[] = {"GET", "POST", "DELETE"};
  // Recorded first, because the closure below moves path away.
  calls.push_back(std::string(kMethods[static_cast<int>(method)]) + " " + path);
  queue_.push_back([this, path = std::move(path), onAnswer = std::move(onAnswer)] {
    // The key is the whole path including its query; the method plays no part in the lookup.
    auto found = graph.find(path);
    GraphAnswer answer;
    if (found == graph.end())
      answer.error = "no route";
    else
      answer = found->second;
    if (onAnswer) onAnswer(std::move(answer));
  });
}

void ScriptedSocialSdk::AppRequest(std::string, std::vector<std::string> recipients, std::string, std::string,
                                   std::function<void(AppRequestAnswer)> onAnswer) {
  calls.push_back("apprequest " + std::to_string(recipients.size()));
  queue_.push_back([this, onAnswer = std::move(onAnswer)] {
    if (onAnswer) onAnswer(appRequestAnswer);
  });
}

void ScriptedSocialSdk::GetAppLink(std::function<void(const SocialAppLink&)> onAnswer) {
  calls.push_back("applink");
  queue_.push_back([this, onAnswer = std::move(onAnswer)] {
    if (onAnswer) onAnswer(appLink);
  });
}

}  // namespace sdk
