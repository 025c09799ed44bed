#pragma once
// Stand-ins for the maker's native tracking plug-ins: the pending app link store, the
// advertising-id helper (it answers later, or fails) and the install-referrer receiver.
// This desktop platform has no advertising id, so by default the helper fails; tests and
// tools script its answer. Main thread only.
#include <map>
#include <optional>
#include <string>

namespace sdk {

// "com.zintu.sdk.AppLinkData": the link the app was opened with, until cleared.
class AppLinkData {
 public:
  static std::optional<std::string> GetValue();
  static void set__appLinkData(const std::string& text);
};

// "com.zintu.tracking.AndroidAdId": fetchAdId answers the named scene node later with
// the message "OnReceivedAndroidAdId" carrying the id (none when it failed). The answer
// is picked up by the node's receiver through TakeAnswer once it is due.
class AndroidAdIdPlugin {
 public:
  struct Script {
    std::optional<std::string> id;  // none: the fetch fails
    int framesUntilAnswer = 2;
  };
  static void SetScript(Script script);
  static void fetchAdId(const std::string& nodeName);
  // Called once a frame by the receiver: the answer when it is due (an optional id).
  static std::optional<std::optional<std::string>> TakeAnswer(const std::string& nodeName);
  static int FetchCount();
  static void Reset();
};

// "com.zintu.sdk.InstallReferrerReceiver": the referrer the install came with.
class InstallReferrerReceiver {
 public:
  static std::optional<std::string> referrerString();
  static void SetReferrerString(std::optional<std::string> referrer);
};

}  // namespace sdk
