/*
 * Gives each wheel a fixed integer value and lists both names for the enum table.
 */
#pragma once
// The two spinning wheels.
#include "engine/runtime/enum_table.h"

enum class WheelType : int { WoodenWheel = 0, DiamondWheel = 1 };
GAME_ENUM(WheelType, GAME_ENUM_VALUE(WoodenWheel), GAME_ENUM_VALUE(DiamondWheel))
