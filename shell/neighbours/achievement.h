#pragma once
// The achievements the game reports to the device's game-services platform.
#include "engine/runtime/enum_table.h"

namespace Achievement {
enum class Type : int { LevelUp = 0, ConnectFacebook = 1, GetLive = 2, HighScore = 3, BoostRound = 4, Top3 = 5 };
}
GAME_ENUM(Achievement::Type, GAME_ENUM_VALUE(LevelUp), GAME_ENUM_VALUE(ConnectFacebook), GAME_ENUM_VALUE(GetLive),
          GAME_ENUM_VALUE(HighScore), GAME_ENUM_VALUE(BoostRound), GAME_ENUM_VALUE(Top3))
