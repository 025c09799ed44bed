#pragma once
// What a gift link grants, read by its wire names. There is no black-hole gift.
#include "engine/runtime/enum_table.h"

enum class GiftType : int { Life = 0, Coins = 1, Gold = 2, Bomb = 3, Time = 4, Color = 5, Sort = 6 };
GAME_ENUM(GiftType, GAME_ENUM_VALUE(Life), GAME_ENUM_VALUE(Coins), GAME_ENUM_VALUE(Gold), GAME_ENUM_VALUE(Bomb),
          GAME_ENUM_VALUE(Time), GAME_ENUM_VALUE(Color), GAME_ENUM_VALUE(Sort))

namespace GiftTypes {
// "lives", "coins", "gold", "bomb", "time", "color", "sort"; none for other text.
const char* WireName(GiftType type);
bool TryParse(const char* wire, GiftType& type);
}  // namespace GiftTypes
