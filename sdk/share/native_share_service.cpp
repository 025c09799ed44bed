/*
 * Shares a text or an image in the way of the platform. The default service only logs the request;
 * the desktop one logs through it and then opens the address; the Android one builds send intents
 * through the plug-in bridge and starts them from the current activity. NativeShareService
 * forwards to whichever service it holds, the desktop one unless another is given.
 */
#include "sdk/share/native_share_service.h"

#include "engine/platform/platform_actions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"

namespace Zintu::NativeShare {

void DefaultNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& url, const std::string& subject) {
  engine::LogStream::Instance().Info(engine::Format(
      "Native image share invoked with message: {0}, image: {1}, url: {2}, subject: {3}", message, imagePath, url, subject));
}

void DefaultNativeShareService::ShareUrl(const std::string& message, const std::string& url, const std::string& subject) {
  engine::LogStream::Instance().Info(
      engine::Format("Native url share invoked with message: {0}, url: {1}, subject: {2}", message, url, subject));
}

void DesktopNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& url, const std::string& subject) {
  // The qualified name calls the base version directly; an unqualified call would come back here
  // and never end.
  DefaultNativeShareService::ShareImage(message, imagePath, url, subject);
  // An image may come without an address. ShareUrl has no such test and passes even an empty one
  // on to the opener.
  if (!url.empty()) engine::Platform::OpenURL(url);
}

void DesktopNativeShareService::ShareUrl(const std::string& message, const std::string& url, const std::string& subject) {
  DefaultNativeShareService::ShareUrl(message, url, subject);
  engine::Platform::OpenURL(url);
}

sdk::PluginObjectRef AndroidNativeShareService::Activity() {
  // Made on first use and kept, so later shares start from the same object.
  if (!activity_) activity_ = sdk::NativePlugin::NewObject(ActivityClass);
  return *activity_;
}

void AndroidNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& /*url*/, const std::string& subject) {
  using sdk::NativePlugin;
  // This inner intent is filled completely before the chooser gets it.
  const auto intent = NativePlugin::NewObject(IntentClass, {std::string(ACTION_SEND)});
  const auto uri = NativePlugin::CallMethod(NativePlugin::NewObject(UriClass), "parse", {"file://" + imagePath});
  NativePlugin::CallMethod(intent, "putExtra", {std::string(EXTRA_STREAM), uri});
  NativePlugin::CallMethod(intent, "setType", {std::string("image/png")});
  NativePlugin::CallMethod(intent, "putExtra", {std::string(EXTRA_TEXT), message});
  const auto chooser = NativePlugin::NewObject(IntentClass, {std::string("android.intent.action.CHOOSER")});
  NativePlugin::CallMethod(chooser, "putExtra", {std::string("android.intent.extra.INTENT"), intent});
  // The subject serves only as the chooser's title; unlike in ShareUrl it is not put into the send
  // intent.
  NativePlugin::CallMethod(chooser, "putExtra", {std::string("android.intent.extra.TITLE"), subject});
  NativePlugin::CallMethod(Activity(), "startActivity", {chooser});
}

void AndroidNativeShareService::ShareUrl(const std::string& message, const std::string& /*url*/,
                                         const std::string& subject) {
  using sdk::NativePlugin;
  const auto intent = NativePlugin::NewObject(IntentClass, {std::string(ACTION_SEND)});
  NativePlugin::CallMethod(intent, "setType", {std::string("text/plain")});
  // An empty subject is still set, and this intent starts without a chooser.
  NativePlugin::CallMethod(intent, "putExtra", {std::string(EXTRA_SUBJECT), subject});
  NativePlugin::CallMethod(intent, "putExtra", {std::string(EXTRA_TEXT), message});
  NativePlugin::CallMethod(Activity(), "startActivity", {intent});
}

NativeShareService::NativeShareService() : implementation_(std::make_shared<DesktopNativeShareService>()) {}

}  // namespace Zintu::NativeShare
