#pragma once
// The popup kinds the main menu's queue asks, in their fixed order. The kinds join this
// list as they are built; until then the queue has nothing to show.
#include "meta/popup_queue/pending_notifications.h"

PendingNotifications::Providers MakeNotificationProviders();
