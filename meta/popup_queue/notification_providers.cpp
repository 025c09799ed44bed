/*
 * Supplies an empty provider list, so a queue built on it chooses no popup.
 */
#include "meta/popup_queue/notification_providers.h"

PendingNotifications::Providers MakeNotificationProviders() { return {}; }
