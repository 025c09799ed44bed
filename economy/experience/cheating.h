#pragma once
// The developer cheats as the economy asks about them. The release game has none: every
// cheat answers false (the developer tools, built only with GAME_DEVELOPER_TOOLS, own them).
#include "engine/runtime/enum_table.h"

class Cheating {
 public:
  enum class Cheat : int { FastFlow = 0 };
  static bool IsEnabled(Cheat) { return false; }
};

GAME_ENUM(Cheating::Cheat, GAME_ENUM_VALUE(FastFlow))
