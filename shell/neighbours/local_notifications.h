#pragma once
// The device's scheduled local notifications. Bound under this class; social derives the
// device implementation from it. On its own it has nothing scheduled.
#include <chrono>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "shell/types/tournament_mode.h"

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  enum class Type : int { LivesRefilled = 1, FreeWoodenSpin = 2, WtEnding = 3, GtEnding = 4, TbEnding = 5 };

  // The end-soon notification of a tournament: 3 + the mode.
  static Type GetTypeFromTournament(TournamentMode tournamentMode) {
    switch (tournamentMode) {
      case TournamentMode::Weekly: return Type::WtEnding;
      case TournamentMode::GlobalTournament: return Type::GtEnding;
      case TournamentMode::TeamBattle: return Type::TbEnding;
      default: throw engine::ArgumentOutOfRangeException("tournamentMode");
    }
  }

  virtual void CancelAllNotifications() {}
  // When the player's notification setting is on, schedules that notification at the time.
  virtual void Schedule(Type /*type*/, std::chrono::system_clock::time_point /*time*/) {}
  virtual void Cancel(Type /*type*/) {}
};

GAME_TYPE_NAME(LocalNotifications, "LocalNotifications")
