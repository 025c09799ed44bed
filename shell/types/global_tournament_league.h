#pragma once
// The leagues of the league tournament, lowest first; on the wire in lower case.
#include "engine/runtime/enum_table.h"

enum class GlobalTournamentLeague : int { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4 };
GAME_ENUM(GlobalTournamentLeague, GAME_ENUM_VALUE(Bronze), GAME_ENUM_VALUE(Silver), GAME_ENUM_VALUE(Gold),
          GAME_ENUM_VALUE(Platinum), GAME_ENUM_VALUE(Diamond))
