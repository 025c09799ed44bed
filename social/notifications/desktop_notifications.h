#pragma once
// The game's notifications on this desktop: the library's platform service becomes the
// desktop service (its file in the data folder, the desktop's notifier program) and a
// kept node shows due notifications while the game runs.
#include <memory>

#include "sdk/notifications/desktop_notification_service.h"

std::shared_ptr<Zintu::Notifications::DesktopNotificationService> InstallDesktopNotifications();
