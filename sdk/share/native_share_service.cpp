#include "sdk/share/native_share_service.h"

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log.h"

namespace Zintu::NativeShare {

void DefaultNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& url, const std::string& subject) {
  engine::LogStream::Instance().Info("Native image share invoked with message: " + message + ", image: " + imagePath +
                                     ", url: " + url + ", subject: " + subject);
}

void DefaultNativeShareService::ShareUrl(const std::string& message, const std::string& url, const std::string& subject) {
  engine::LogStream::Instance().Info("Native url share invoked with message: " + message + ", url: " + url +
                                     ", subject: " + subject);
}

void DesktopNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& url, const std::string& subject) {
  DefaultNativeShareService::ShareImage(message, imagePath, url, subject);
  if (!url.empty()) engine::Platform::OpenURL(url);
}

void DesktopNativeShareService::ShareUrl(const std::string& message, const std::string& url, const std::string& subject) {
  DefaultNativeShareService::ShareUrl(message, url, subject);
  engine::Platform::OpenURL(url);
}

sdk::PluginObjectRef AndroidNativeShareService::Activity() {
  if (!activity_) activity_ = sdk::NativePlugin::NewObject(ActivityClass);
  return *activity_;
}

void AndroidNativeShareService::ShareImage(const std::string& message, const std::string& imagePath,
                                           const std::string& /*url*/, const std::string& subject) {
  using sdk::NativePlugin;
  const auto intent = NativePlugin::NewObject(IntentClass, {std::string("android.intent.action.SEND")});
  const auto uri = NativePlugin::CallMethod(NativePlugin::NewObject(UriClass), "parse", {"file://" + imagePath});
  NativePlugin::CallMethod(intent, "putExtra", {std::string("android.intent.extra.STREAM"), uri});
  NativePlugin::CallMethod(intent, "setType", {std::string("image/png")});
  NativePlugin::CallMethod(intent, "putExtra", {std::string("android.intent.extra.TEXT"), message});
  const auto chooser = NativePlugin::NewObject(IntentClass, {std::string("android.intent.action.CHOOSER")});
  NativePlugin::CallMethod(chooser, "putExtra", {std::string("android.intent.extra.INTENT"), intent});
  NativePlugin::CallMethod(chooser, "putExtra", {std::string("android.intent.extra.TITLE"), subject});
  NativePlugin::CallMethod(Activity(), "startActivity", {chooser});
}

void AndroidNativeShareService::ShareUrl(const std::string& message, const std::string& /*url*/,
                                         const std::string& subject) {
  using sdk::NativePlugin;
  const auto intent = NativePlugin::NewObject(IntentClass, {std::string("android.intent.action.SEND")});
  NativePlugin::CallMethod(intent, "setType", {std::string("text/plain")});
  NativePlugin::CallMethod(intent, "putExtra", {std::string("android.intent.extra.SUBJECT"), subject});
  NativePlugin::CallMethod(intent, "putExtra", {std::string("android.intent.extra.TEXT"), message});
  NativePlugin::CallMethod(Activity(), "startActivity", {intent});
}

NativeShareService::NativeShareService() : implementation_(std::make_shared<DesktopNativeShareService>()) {}

}  // namespace Zintu::NativeShare
