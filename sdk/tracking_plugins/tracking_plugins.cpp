/*
 * Keeps scripted tracking answers in one process-wide state that the static methods of three
 * classes share. A fetch stores a countdown under a node name, and polling TakeAnswer with that
 * name runs it down and hands the answer out once. The link and the referrer are plain stored
 * values.
 */
#include "sdk/tracking_plugins/tracking_plugins.h"

namespace sdk {

namespace {
struct PluginState {
  std::optional<std::string> pendingLink;
  AndroidAdIdPlugin::Script script;
  std::map<std::string, int> pendingFetches;  // node name -> frames left
  int fetchCount = 0;
  std::optional<std::string> referrer;
};

PluginState& State() {
  static PluginState state;
  return state;
}
}  // namespace

std::optional<std::string> AppLinkData::GetValue() { return State().pendingLink; }

void AppLinkData::set__appLinkData(const std::string& text) {
  if (text.empty())
    State().pendingLink.reset();
  else
    State().pendingLink = text;
}

void AndroidAdIdPlugin::SetScript(Script script) { State().script = std::move(script); }

void AndroidAdIdPlugin::fetchAdId(const std::string& nodeName) {
  // Fetching again for a waiting node restarts its countdown, yet still adds to the count.
  State().pendingFetches[nodeName] = State().script.framesUntilAnswer;
  ++State().fetchCount;
}

// The outer optional says whether an answer is due, the inner one whether the fetch found an id.
std::optional<std::optional<std::string>> AndroidAdIdPlugin::TakeAnswer(const std::string& nodeName) {
  auto& pending = State().pendingFetches;
  auto found = pending.find(nodeName);
  if (found == pending.end()) return std::nullopt;
  // With 2 frames set, the first two calls see 2 and 1 and return nothing; the third sees 0 and
  // answers.
  if (found->second-- > 0) return std::nullopt;
  pending.erase(found);
  // The id is read at delivery, so a script set after the fetch still decides it.
  return State().script.id;
}

int AndroidAdIdPlugin::FetchCount() { return State().fetchCount; }

// The pending link and the referrer survive this.
void AndroidAdIdPlugin::Reset() {
  State().script = Script{};
  State().pendingFetches.clear();
  State().fetchCount = 0;
}

std::optional<std::string> InstallReferrerReceiver::referrerString() { return State().referrer; }

void InstallReferrerReceiver::SetReferrerString(std::optional<std::string> referrer) {
  State().referrer = std::move(referrer);
}

}  // namespace sdk
