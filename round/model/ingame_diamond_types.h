/*
 * Gives each diamond kind its own bit, so a whole set travels as one enum value. Sets grow from
 * None with the operators and are read with HasDiamondType.
 */
#pragma once
// Bit set of the special diamond kinds that may spawn (bit 0 is never used).
#include "engine/runtime/enum_table.h"

enum class IngameDiamondTypes : int {
  None = 0,
  MagicDiamond = 2,
  PlasmaDiamond = 4,
  // Magic and plasma together, 2 | 4; the laser is not included.
  AllNormal = 6,
  LaserDiamond = 8,
  FriendsDiamond = 16,
  GoldDiamond = 32,
  TripleMagicDiamond = 64,
  LoveBurstDiamond = 128,
};
GAME_FLAGS_ENUM(IngameDiamondTypes, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(MagicDiamond), GAME_ENUM_VALUE(PlasmaDiamond),
          GAME_ENUM_VALUE(AllNormal), GAME_ENUM_VALUE(LaserDiamond), GAME_ENUM_VALUE(FriendsDiamond),
          GAME_ENUM_VALUE(GoldDiamond), GAME_ENUM_VALUE(TripleMagicDiamond), GAME_ENUM_VALUE(LoveBurstDiamond))

constexpr IngameDiamondTypes operator|(IngameDiamondTypes a, IngameDiamondTypes b) {
  return static_cast<IngameDiamondTypes>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr IngameDiamondTypes& operator|=(IngameDiamondTypes& a, IngameDiamondTypes b) { return a = a | b; }
constexpr bool HasDiamondType(IngameDiamondTypes set, IngameDiamondTypes kind) {
  // Without the None check, None would count as contained in every set. A combined kind needs all
  // its bits: AllNormal is not in a set holding only 2.
  return kind != IngameDiamondTypes::None &&
         (static_cast<int>(set) & static_cast<int>(kind)) == static_cast<int>(kind);
}
