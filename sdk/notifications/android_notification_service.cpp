/*
 * Translates notification requests into objects and calls on the native plug-in bridge. Schedule
 * builds a notification object, sets its optional fields and hands it to a controller object;
 * cancelling, clearing and the launch check are calls on that same controller, which is made on
 * first use.
 */
#include "sdk/notifications/android_notification_service.h"

namespace Zintu::Notifications {
namespace {

// Copies the bytes unchanged, so the text must already be UTF-8.
std::vector<std::uint8_t> Utf8Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void SetIfNotEmpty(sdk::PluginObjectRef object, const char* field, const std::string& value) {
  if (!value.empty()) sdk::NativePlugin::SetField(object, field, value);
}

}  // namespace

sdk::PluginObjectRef AndroidNotificationService::Controller() {
  // The handle is kept for the life of the service and does not survive a NativePlugin::Reset.
  if (!controller_) controller_ = sdk::NativePlugin::NewObject(ControllerClass);
  return *controller_;
}

void AndroidNotificationService::Schedule(const NotificationSettings& s) {
  // The constructor takes these by position, and the explicit int32 fixes which PluginValue
  // alternative is sent.
  const sdk::PluginObjectRef notification = sdk::NativePlugin::NewObject(
      NotificationClass, {std::int32_t{s.Id}, FireTimeUtcMilliseconds(s.FireDate), Utf8Bytes(s.AndroidSettings.Title),
                          Utf8Bytes(s.Body), s.AndroidSettings.SmallIcon});
  SetIfNotEmpty(notification, "sound", s.Sound);
  SetIfNotEmpty(notification, "userInfo", s.UserInfo);
  SetIfNotEmpty(notification, "bigIcon", s.AndroidSettings.BigIcon);
  SetIfNotEmpty(notification, "vibratePattern", s.AndroidSettings.VibratePattern);
  SetIfNotEmpty(notification, "tickerText", s.AndroidSettings.TickerText);
  if (s.AndroidSettings.Number > 0) sdk::NativePlugin::SetField(notification, "number", std::int32_t{s.AndroidSettings.Number});
  sdk::NativePlugin::CallMethod(Controller(), "schedule", {notification});
}

void AndroidNotificationService::Cancel(int id) { sdk::NativePlugin::CallMethod(Controller(), "cancel", {std::int32_t{id}}); }
void AndroidNotificationService::CancelAll() { sdk::NativePlugin::CallMethod(Controller(), "cancelAll"); }
void AndroidNotificationService::Clear(int id) { sdk::NativePlugin::CallMethod(Controller(), "clear", {std::int32_t{id}}); }
void AndroidNotificationService::ClearAll() { sdk::NativePlugin::CallMethod(Controller(), "clearAll"); }

bool AndroidNotificationService::CheckForLaunchFromNotification(std::optional<std::string>& userInfo) {
  // Cleared first, so no early return leaves a text from an earlier call.
  userInfo.reset();
  const sdk::PluginValue has = sdk::NativePlugin::CallMethod(Controller(), "hasStoredUserInfo");
  // A call without an answer holds no bool and counts as no launch; testing the type first keeps
  // std::get from throwing.
  if (!std::holds_alternative<bool>(has) || !std::get<bool>(has)) return false;
  const sdk::PluginValue info = sdk::NativePlugin::CallMethod(Controller(), "consumeStoredUserInfo");
  // A launch without a text still answers true, with userInfo left empty.
  if (const auto* text = std::get_if<std::string>(&info)) userInfo = *text;
  return true;
}

}  // namespace Zintu::Notifications
