/*
 * Packs each operation's arguments into plug-in values and makes one call by name, turning the few
 * answers that matter back into C++ types. The plug-in and player objects are kept in static slots
 * shared by all instances, while the listener proxy belongs to the instance and exists only after
 * Initialize.
 */
#include "sdk/ad_mediation/qov_android.h"

namespace Drumvale {

using sdk::NativePlugin;
using sdk::PluginValue;

// One object per class for the process, made again only when the plug-in layer was reset.
static sdk::PluginObjectRef Static(sdk::PluginObjectRef& slot, const char* className) {
  const auto* object = NativePlugin::ObjectOf(slot);
  // The class name is compared too, so a slot that resolves to an object of another class is also
  // replaced.
  if (object == nullptr || object->className != className) slot = NativePlugin::NewObject(className);
  return slot;
}

sdk::PluginObjectRef QovAndroid::Plugin() {
  static sdk::PluginObjectRef plugin;
  return Static(plugin, PluginClass);
}

// Only the player object is kept; the activity is asked for again on each call, so an old one is
// never passed on.
PluginValue QovAndroid::CurrentActivity() {
  static sdk::PluginObjectRef player;
  return NativePlugin::CallMethod(Static(player, PlayerClass), "currentActivity");
}

PluginValue QovAndroid::Call(const std::string& method, std::vector<PluginValue> args) {
  return NativePlugin::CallMethod(Plugin(), method, std::move(args));
}

void QovAndroid::Initialize(const std::string& applicationId, std::shared_ptr<IQovListener> listener) {
  // Made before "init", so ListenerProxy already answers during that call. A second Initialize
  // destroys the earlier proxy and with it any pointer taken from ListenerProxy.
  proxy_ = std::make_unique<QovLoomPluginListenerProxy>(std::move(listener));
  const auto proxyObject = NativePlugin::NewObject(QovLoomPluginListenerProxy::InterfaceName);
  Call("init", {CurrentActivity(), applicationId, proxyObject});
}

// An answer of any other type counts as false, so the ad is then reported as not ready.
static bool AsBool(const PluginValue& value) {
  const bool* flag = std::get_if<bool>(&value);
  return flag != nullptr && *flag;
}

bool QovAndroid::IsInterstitialReady(const std::string& placement) {
  return AsBool(Call("isInterstitialReady", {placement}));
}

bool QovAndroid::IsRewardedVideoReady(const std::string& placement) {
  return AsBool(Call("isRewardedVideoReady", {placement}));
}

// Takes a 32-bit or a 64-bit answer: 4100 gives "A4100". Any other type leaves n at 0 and gives
// "A0".
std::string QovAndroid::GetQovSdkVersion() {
  const PluginValue answer = Call("getQovSdkVersion", {});
  std::int64_t n = 0;
  if (const auto* small = std::get_if<std::int32_t>(&answer)) n = *small;
  if (const auto* large = std::get_if<std::int64_t>(&answer)) n = *large;
  return "A" + std::to_string(n);
}

void QovAndroid::SetServerCallbackData(const std::string& data) { Call("setServerCallbackData", {data}); }
void QovAndroid::ShowInterstitial(const std::string& placement) { Call("showInterstitial", {placement}); }
void QovAndroid::ShowRewardedVideo(const std::string& placement) { Call("showRewardedVideo", {placement}); }

// Loads pass the current activity ahead of the placement, whereas shows pass the placement alone.
void QovAndroid::LoadInterstitial(const std::string& placement) {
  Call("loadInterstitial", {CurrentActivity(), placement});
}

void QovAndroid::LoadRewardedVideo(const std::string& placement) {
  Call("loadRewardedVideo", {CurrentActivity(), placement});
}

void QovAndroid::SetCustomProperty(const std::string& name, const std::string& value) {
  Call("setCustomProperty", {name, value});
}

void QovAndroid::SetUserId(const std::string& userId) { Call("setUserId", {userId}); }

void QovAndroid::SetPrivacyConsent(int consent) {
  Call("setPrivacyConsent", {CurrentActivity(), static_cast<std::int32_t>(consent)});
}

// The consent number is passed on without a range check, and a network outside the enumeration
// goes out as empty text.
void QovAndroid::SetPrivacyConsent(int consent, AdNetworkType network) {
  Call("setPrivacyConsent", {CurrentActivity(), static_cast<std::int32_t>(consent), NetworkCode(network)});
}

void QovAndroid::SetUserUnderAgeOfConsent(bool underAge) {
  Call("setUserUnderAgeOfConsent", {CurrentActivity(), underAge});
}

void QovAndroid::SetDebugLogEnabled(bool enabled) { Call("setDebugLogEnabled", {enabled}); }
void QovAndroid::TestIntegration() { Call("testIntegration", {CurrentActivity()}); }

}  // namespace Drumvale
