#pragma once
// The popup kinds the main menu's queue asks, in their fixed order: the order decides
// which popups come first and which optional ones fall beyond the limit of three.
#include "meta/popup_queue/pending_notifications.h"

PendingNotifications::Providers MakeNotificationProviders();
