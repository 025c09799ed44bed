#pragma once
// The device's scheduled local notifications. Bound under this class; social derives the
// device implementation from it. On its own it has nothing scheduled.
#include "engine/runtime/type_name.h"

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void CancelAllNotifications() {}
};

GAME_TYPE_NAME(LocalNotifications, "LocalNotifications")
