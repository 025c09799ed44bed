#pragma once
// The radius bomb's blast areas, radius 1 to 5: offsets from the bomb's cell (y up), row by
// row from the bottom and left to right in a row, the order the cells explode in. None
// holds the bomb's own cell.
#include <cstdint>
#include <map>
#include <vector>

#include "puzzle_engine/grid/int_vector2.h"

namespace BombPatterns {
constexpr std::int32_t kLargestRadius = 5;
std::map<std::int32_t, std::vector<IntVector2>> Build();
}  // namespace BombPatterns
