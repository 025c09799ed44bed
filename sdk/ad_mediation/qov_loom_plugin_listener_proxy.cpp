/*
 * Carries the plug-in's text callbacks to the typed listener. Invoke picks the method by name and
 * checks the argument count; the method then has Known convert the ad type and confirm there is a
 * listener before it forwards the call. Nothing is queued or stored, so the listener has run by
 * the time Invoke returns.
 */
#include "sdk/ad_mediation/qov_loom_plugin_listener_proxy.h"

#include "engine/runtime/log.h"

namespace Drumvale {

// Writes out only when the type parses, and true also promises a non-null listener_. Callers leave
// their AdType uninitialised and must not read it after false. A missing listener gives false
// without a warning, but a bad type is logged either way.
bool QovLoomPluginListenerProxy::Known(const std::string& method, const std::string& type, AdType& out) const {
  const auto parsed = AdTypeFromName(type);
  if (!parsed) {
    engine::Log::Warning("Qov listener " + method + ": unknown placement type \"" + type + "\" dropped");
    return false;
  }
  out = *parsed;
  return listener_ != nullptr;
}

void QovLoomPluginListenerProxy::onLoaded(const std::string& placement, const std::string& type,
                                          const std::string& provider) {
  AdType t;
  if (Known("onLoaded", type, t)) listener_->OnLoaded(placement, t, provider);
}

void QovLoomPluginListenerProxy::onFailedToLoad(const std::string& placement, const std::string& type,
                                                const std::string& error) {
  AdType t;
  if (Known("onFailedToLoad", type, t)) listener_->OnFailedToLoad(placement, t, error);
}

void QovLoomPluginListenerProxy::onFailedToShow(const std::string& placement, const std::string& type,
                                                const std::string& error) {
  AdType t;
  if (Known("onFailedToShow", type, t)) listener_->OnFailedToShow(placement, t, error);
}

void QovLoomPluginListenerProxy::onOpened(const std::string& placement, const std::string& type) {
  AdType t;
  if (Known("onOpened", type, t)) listener_->OnOpened(placement, t);
}

void QovLoomPluginListenerProxy::onImpression(const std::string& placement, const std::string& type) {
  AdType t;
  if (Known("onImpression", type, t)) listener_->OnImpression(placement, t);
}

void QovLoomPluginListenerProxy::onStatusChange(const std::string& placement, const std::string& type,
                                                const std::string& state) {
  AdType t;
  // The type is checked first, so when both texts are wrong only the type is logged.
  if (!Known("onStatusChange", type, t)) return;
  const auto parsed = AdStateFromName(state);
  if (!parsed) {
    engine::Log::Warning("Qov listener onStatusChange: unknown state \"" + state + "\" dropped");
    return;
  }
  listener_->OnStateChanged(placement, t, *parsed);
}

void QovLoomPluginListenerProxy::onClosed(const std::string& placement, const std::string& type) {
  AdType t;
  if (Known("onClosed", type, t)) listener_->OnClosed(placement, t);
}

// This callback carries no ad type, so it skips Known and tests the listener itself. The amount
// stays text and is not checked as a number.
void QovLoomPluginListenerProxy::onRewardedVideoCompleted(const std::string& placementId, const std::string& item,
                                                          const std::string& amount) {
  if (listener_) listener_->OnRewardedVideoCompleted(placementId, Reward{item, amount});
}

void QovLoomPluginListenerProxy::onClicked(const std::string& placement, const std::string& type) {
  AdType t;
  if (Known("onClicked", type, t)) listener_->OnClicked(placement, t);
}

// Method names are matched case-exactly. "onLoaded" with two arguments logs "expected 3 arguments,
// got 2; dropped" and returns false without reaching the listener.
bool QovLoomPluginListenerProxy::Invoke(const std::string& method, const std::vector<std::string>& a) {
  const auto arity = [&](std::size_t n) {
    if (a.size() == n) return true;
    engine::Log::Warning("Qov listener " + method + ": expected " + std::to_string(n) + " arguments, got " +
                    std::to_string(a.size()) + "; dropped");
    return false;
  };
  // Reads the argument without a bounds check, so arity has to pass first; the && in each line
  // below ensures that.
  const auto typed = [&](std::size_t index) { return AdTypeFromName(a[index]).has_value(); };
  // Each form warns itself about a text outside the contract; the answer says whether it got through.
  if (method == "onLoaded") return arity(3) && (onLoaded(a[0], a[1], a[2]), typed(1));
  // The comma operator runs the forwarding method, which returns nothing, and then parses the type
  // again to get the answer.
  if (method == "onFailedToLoad") return arity(3) && (onFailedToLoad(a[0], a[1], a[2]), typed(1));
  if (method == "onFailedToShow") return arity(3) && (onFailedToShow(a[0], a[1], a[2]), typed(1));
  if (method == "onOpened") return arity(2) && (onOpened(a[0], a[1]), typed(1));
  if (method == "onImpression") return arity(2) && (onImpression(a[0], a[1]), typed(1));
  // Two texts can fail here, so both must parse for a true answer.
  if (method == "onStatusChange")
    return arity(3) && (onStatusChange(a[0], a[1], a[2]), typed(1) && AdStateFromName(a[2]).has_value());
  if (method == "onClosed") return arity(2) && (onClosed(a[0], a[1]), typed(1));
  // With the right count there is no text left to reject, so the answer is true.
  if (method == "onRewardedVideoCompleted") return arity(3) && (onRewardedVideoCompleted(a[0], a[1], a[2]), true);
  if (method == "onClicked") return arity(2) && (onClicked(a[0], a[1]), typed(1));
  // Reached only when no name matched, since each branch above returns.
  engine::Log::Warning("Qov listener: unknown method \"" + method + "\" dropped");
  return false;
}

}  // namespace Drumvale
