#pragma once
// The board layouts a round can have.
#include "engine/runtime/enum_table.h"

enum class LayoutSize : int { SevenByEight = 0, NineByTen = 1, Custom = 2 };
GAME_ENUM(LayoutSize, GAME_ENUM_VALUE(SevenByEight), GAME_ENUM_VALUE(NineByTen), GAME_ENUM_VALUE(Custom))
