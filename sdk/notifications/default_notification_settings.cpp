/*
 * Lays the values of a JSON resource over the built-in notification defaults and fills a
 * notification's empty fields from the result. Load fetches the text and FromJson reads it;
 * ApplyTo can then be used on any number of notifications.
 */
#include "sdk/notifications/default_notification_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "sdk/notifications/notification_logger.h"

namespace Zintu::Notifications {
namespace {

void Take(const nlohmann::json& doc, const char* name, std::string& into) {
  auto it = doc.find(name);
  // The type check keeps get from throwing on a number or null.
  if (it != doc.end() && it->is_string()) into = it->get<std::string>();
}

}  // namespace

DefaultNotificationSettings DefaultNotificationSettings::FromJson(std::string_view text) {
  DefaultNotificationSettings settings;
  // With exceptions off, broken text gives a discarded value, which fails the object check below
  // just as an array does.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    NotificationLogger::Log(LogLevel::Warning, "The notification defaults are not a JSON object; using the built-in ones");
    return settings;
  }
  // An empty text in the resource also replaces the built-in value, so ApplyTo then leaves that
  // field empty.
  Take(doc, "SmallIcon", settings.SmallIcon);
  Take(doc, "BigIcon", settings.BigIcon);
  Take(doc, "Sound", settings.Sound);
  Take(doc, "VibratePattern", settings.VibratePattern);
  return settings;
}

DefaultNotificationSettings DefaultNotificationSettings::Load() {
  const auto text = engine::Resources::LoadText(ResourcePath);
  if (!text) {
    NotificationLogger::Log(LogLevel::Warning, "No resource \"DefaultNotificationSettings\"; using the built-in defaults");
    return {};
  }
  return FromJson(*text);
}

void DefaultNotificationSettings::ApplyTo(NotificationSettings& settings) const {
  if (settings.Sound.empty()) settings.Sound = Sound;
  if (settings.AndroidSettings.SmallIcon.empty()) settings.AndroidSettings.SmallIcon = SmallIcon;
  if (settings.AndroidSettings.BigIcon.empty()) settings.AndroidSettings.BigIcon = BigIcon;
  if (settings.AndroidSettings.VibratePattern.empty()) settings.AndroidSettings.VibratePattern = VibratePattern;
}

}  // namespace Zintu::Notifications
