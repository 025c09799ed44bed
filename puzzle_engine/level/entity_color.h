#pragma once
// The colours of board pieces. Configurations may carry numbers above Purple (the default
// spawning set uses 6); they are kept as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"

enum class EntityColor : std::int32_t { None = -1, Random = 0, Red = 1, Green = 2, Blue = 3, Yellow = 4, Purple = 5 };

GAME_ENUM(EntityColor, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Random), GAME_ENUM_VALUE(Red), GAME_ENUM_VALUE(Green),
          GAME_ENUM_VALUE(Blue), GAME_ENUM_VALUE(Yellow), GAME_ENUM_VALUE(Purple))

namespace EntityColorExtensions {

// Above 0: an actual colour (Random waits for colour assignment, None has none).
inline bool IsActualColor(EntityColor color) { return static_cast<std::int32_t>(color) > 0; }

// Red, Green, Blue, Yellow, Purple.
inline const std::vector<EntityColor>& GetActualColors() {
  static const std::vector<EntityColor> colors = [] {
    std::vector<EntityColor> actual;
    for (EntityColor c : engine::EnumValues<EntityColor>())
      if (IsActualColor(c)) actual.push_back(c);
    return actual;
  }();
  return colors;
}

// The colour's number as cell configurations write it (Blue: "3").
inline std::string IntToString(EntityColor color) { return std::to_string(static_cast<std::int32_t>(color)); }

}  // namespace EntityColorExtensions
