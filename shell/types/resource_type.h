#pragma once
// The player's resources. Gold and coins are numbered the other way round in RewardType.
#include "engine/runtime/enum_table.h"

enum class ResourceType : int { None = 0, Live = 1, Coins = 2, Gold = 3, Xp = 4 };
GAME_ENUM(ResourceType, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Live), GAME_ENUM_VALUE(Coins), GAME_ENUM_VALUE(Gold),
          GAME_ENUM_VALUE(Xp))
