#pragma once
// The developer cheat switches, as the round, the economy and the meta-game ask about them.
// The game has none switched on, in every build: IsEnabled answers false for each, and
// Set and Switch change nothing (the set is never filled).
#include <set>

#include "engine/runtime/enum_table.h"

class Cheating {
 public:
  enum class Cheat : int {
    FastFlow = 0,
    OfflineMode = 1,
    DisableNotifications = 2,
    ForceLandscape = 3,
    LuckyGame = 4,
    Robot = 5,
    DontConsumeLives = 6,
  };

  static bool IsEnabled(Cheat cheat) { return EnabledCheats().count(cheat) != 0; }
  static void Set(Cheat /*cheat*/, bool /*enabled*/) {}
  static void Switch(Cheat /*cheat*/) {}

 private:
  static const std::set<Cheat>& EnabledCheats() {
    static const std::set<Cheat> enabled;  // created empty on first use, never filled
    return enabled;
  }
};

GAME_ENUM(Cheating::Cheat, GAME_ENUM_VALUE(FastFlow), GAME_ENUM_VALUE(OfflineMode),
          GAME_ENUM_VALUE(DisableNotifications), GAME_ENUM_VALUE(ForceLandscape), GAME_ENUM_VALUE(LuckyGame),
          GAME_ENUM_VALUE(Robot), GAME_ENUM_VALUE(DontConsumeLives))
