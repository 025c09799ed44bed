/*
 * Installs a file-backed desktop service as the notification library's platform and, when a
 * runtime is current, gives the same service to a pump component on a new node.
 */
#include "social/notifications/desktop_notifications.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_folders.h"
#include "sdk/notifications/notification_service.h"

std::shared_ptr<Zintu::Notifications::DesktopNotificationService> InstallDesktopNotifications() {
  using namespace Zintu::Notifications;
  auto service = std::make_shared<DesktopNotificationService>(
      engine::DataFolders::PersistentDataPath() + "/" + DesktopNotificationService::FileName,
      std::make_shared<ProgramNotifier>());
  NotificationService::SetPlatform(service);
  // Without a current runtime no node is made, and the caller still gets the installed service.
  if (engine::Runtime::Current()) {
    auto node = engine::GameObject::Create("DesktopNotifications");
    node->AddComponent<DesktopNotificationPump>()->service = service;
  }
  return service;
}
