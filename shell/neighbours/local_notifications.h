#pragma once
// The device's scheduled local notifications. Bound under this class; social derives the
// device implementation from it. On its own it has nothing scheduled.
#include <chrono>

#include "engine/runtime/type_name.h"

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  enum class Type : int { LivesRefilled = 1, FreeWoodenSpin = 2 };

  virtual void CancelAllNotifications() {}
  // When the player's notification setting is on, schedules that notification at the time.
  virtual void Schedule(Type /*type*/, std::chrono::system_clock::time_point /*time*/) {}
  virtual void Cancel(Type /*type*/) {}
};

GAME_TYPE_NAME(LocalNotifications, "LocalNotifications")
