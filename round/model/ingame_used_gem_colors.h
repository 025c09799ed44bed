/*
 * Packs the colours into one value, one bit each, with named sums for the sets that rounds use.
 */
#pragma once
// Bit set of the gem colours on the board (bit 0 is never used).
#include "engine/runtime/enum_table.h"

enum class IngameUsedGemColors : int {
  Yellow = 2,
  Green = 4,
  Blue = 8,
  Purple = 16,
  Red = 32,
  // 2 + 8 + 32; purple (16) makes it 58, and green (4) then makes it 62.
  YellowBlueRed = 42,
  YellowBluePurpleRed = 58,
  All = 62,
};
GAME_FLAGS_ENUM(IngameUsedGemColors, GAME_ENUM_VALUE(Yellow), GAME_ENUM_VALUE(Green), GAME_ENUM_VALUE(Blue),
          GAME_ENUM_VALUE(Purple), GAME_ENUM_VALUE(Red), GAME_ENUM_VALUE(YellowBlueRed),
          GAME_ENUM_VALUE(YellowBluePurpleRed), GAME_ENUM_VALUE(All))

constexpr IngameUsedGemColors operator|(IngameUsedGemColors a, IngameUsedGemColors b) {
  return static_cast<IngameUsedGemColors>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasColor(IngameUsedGemColors set, IngameUsedGemColors color) {
  // Asks for all bits of the second argument: 42 does not contain 58, as purple is missing.
  return (static_cast<int>(set) & static_cast<int>(color)) == static_cast<int>(color);
}
