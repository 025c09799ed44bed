/*
 * Sends the library's calls to one shared platform service and keeps one shared set of default
 * values, both made on first use and both replaceable. Schedule fills the settings from the
 * defaults before the service gets them; the other operations pass through unchanged.
 */
#include "sdk/notifications/notification_service.h"

#include "engine/runtime/format.h"
#include "sdk/notifications/notification_logger.h"

namespace Zintu::Notifications {
namespace {

// Held inside the function, so the pointer exists even when a static initialiser of another file
// calls first.
std::shared_ptr<INotificationService>& platform() {
  static std::shared_ptr<INotificationService> service;
  return service;
}

std::optional<DefaultNotificationSettings>& defaults() {
  static std::optional<DefaultNotificationSettings> d;
  return d;
}

}  // namespace

void NullNotificationService::Schedule(const NotificationSettings& settings) {
  NotificationLogger::Log(LogLevel::Debug, engine::Format("Should fire notification at {0} with body {1}",
                                                         settings.FireDate.ToString(), settings.Body));
}

INotificationService& NotificationService::Platform() {
  // No device plug-in on the desktop; the game sets its desktop service at start-up.
  if (!platform()) platform() = std::make_shared<NullNotificationService>();
  // Callers must not keep this reference across SetPlatform, which may release the last owner.
  return *platform();
}

void NotificationService::SetPlatform(std::shared_ptr<INotificationService> service) { platform() = std::move(service); }

const DefaultNotificationSettings& NotificationService::Defaults() {
  if (!defaults()) defaults() = DefaultNotificationSettings::Load();
  return *defaults();
}

// Nullopt makes the next Defaults() load them again.
void NotificationService::SetDefaults(std::optional<DefaultNotificationSettings> d) { defaults() = std::move(d); }

void NotificationService::Schedule(NotificationSettings settings) {
  // settings is a copy, so filling it leaves the caller's object alone.
  Defaults().ApplyTo(settings);
  Platform().Schedule(settings);
}
void NotificationService::CancelAll() { Platform().CancelAll(); }
void NotificationService::ClearAll() { Platform().ClearAll(); }
void NotificationService::Cancel(int id) { Platform().Cancel(id); }
bool NotificationService::CheckForLaunchFromNotification(std::optional<std::string>& userInfo) {
  return Platform().CheckForLaunchFromNotification(userInfo);
}

}  // namespace Zintu::Notifications
