#pragma once
// The four board directions; Up is +y (towards the spawner row), Down is -y.
#include <cstdint>

#include "engine/runtime/enum_table.h"

enum class Direction : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

GAME_ENUM(Direction, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Left), GAME_ENUM_VALUE(Right), GAME_ENUM_VALUE(Up),
          GAME_ENUM_VALUE(Down))
