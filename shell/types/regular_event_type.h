/*
 * Gives the live events fixed numbers from 0 to 10 and registers their names through GAME_ENUM.
 */
#pragma once
// The live-event kinds.
#include "engine/runtime/enum_table.h"

enum class RegularEventType : int {
  DoubleXp = 0,
  DoubleCoins = 1,
  TripleXp = 2,
  EmpoweredColor = 3,
  EmpoweredHoleBinary = 4,
  EmpoweredHoleSuperNova = 5,
  EmpoweredCube = 6,
  EmpoweredFire = 7,
  EmpoweredPlasma = 8,
  MoreLuckyGems = 9,
  LaserDiamond = 10,
};
// Repeats the enumerators by hand; a kind added above but not here would be missing from the
// table.
GAME_ENUM(RegularEventType, GAME_ENUM_VALUE(DoubleXp), GAME_ENUM_VALUE(DoubleCoins), GAME_ENUM_VALUE(TripleXp),
          GAME_ENUM_VALUE(EmpoweredColor), GAME_ENUM_VALUE(EmpoweredHoleBinary),
          GAME_ENUM_VALUE(EmpoweredHoleSuperNova), GAME_ENUM_VALUE(EmpoweredCube), GAME_ENUM_VALUE(EmpoweredFire),
          GAME_ENUM_VALUE(EmpoweredPlasma), GAME_ENUM_VALUE(MoreLuckyGems), GAME_ENUM_VALUE(LaserDiamond))
