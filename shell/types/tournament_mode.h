#pragma once
// The tournaments; Count is the number of modes, never a mode.
#include "engine/runtime/enum_table.h"

enum class TournamentMode : int { Weekly = 0, GlobalTournament = 1, TeamBattle = 2, Count = 3 };
GAME_ENUM(TournamentMode, GAME_ENUM_VALUE(Weekly), GAME_ENUM_VALUE(GlobalTournament), GAME_ENUM_VALUE(TeamBattle),
          GAME_ENUM_VALUE(Count))
