#pragma once
// The device's scheduled local notifications. Bound under this class; social derives the
// device implementation from it. On its own it has nothing scheduled.
#include <chrono>

#include "engine/runtime/type_name.h"
#include "shell/types/tournament_mode.h"

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // The kind is also the notification's id: one notification per kind.
  enum class Type : int { DailyNot = 0, LivesRefilled = 1, FreeWoodenSpin = 2, WtEnding = 3, GtEnding = 4, TbEnding = 5 };

  // When the player's notification setting is on, schedules that notification at the time.
  virtual void Schedule(Type /*type*/, std::chrono::system_clock::time_point /*time*/) {}
  virtual void Cancel(Type /*type*/) {}
  virtual void ClearAllNotifications() {}
  virtual void CancelAllNotifications() {}

  // A tournament's ending notification; fails with ArgumentOutOfRangeException ("tournamentMode").
  static Type GetTypeFromTournament(TournamentMode tournamentMode);
};

GAME_TYPE_NAME(LocalNotifications, "LocalNotifications")
