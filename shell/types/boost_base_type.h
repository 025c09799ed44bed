/*
 * Numbers the boosts and lists them again for GAME_ENUM, so a new kind has to be added in both
 * places.
 */
#pragma once
// The boost kinds (a boost type's base).
#include "engine/runtime/enum_table.h"

enum class BoostBaseType : int { MysticBomb = 0, TimeBonus = 1, ColorSplash = 2, BlackHole = 3, SuperCube = 4, Lucky = 5 };
GAME_ENUM(BoostBaseType, GAME_ENUM_VALUE(MysticBomb), GAME_ENUM_VALUE(TimeBonus), GAME_ENUM_VALUE(ColorSplash),
          GAME_ENUM_VALUE(BlackHole), GAME_ENUM_VALUE(SuperCube), GAME_ENUM_VALUE(Lucky))
