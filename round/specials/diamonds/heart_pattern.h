#pragma once
// The love burst's heart around the diamond's cell (dx to the right, dy upward), in the
// three stages it widens through, each scanned in this order.
#include <array>

#include "puzzle_engine/grid/int_vector2.h"

namespace HeartPattern {

inline constexpr std::array<IntVector2, 11> Stage1{{{-1, 2}, {1, 2}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1},
                                                    {-1, 0}, {0, 0}, {1, 0}, {0, -1}}};
inline constexpr std::array<IntVector2, 16> Stage2{{{-2, 3}, {-1, 3}, {1, 3}, {2, 3}, {-3, 2}, {-2, 2}, {0, 2}, {2, 2},
                                                    {3, 2}, {-3, 1}, {3, 1}, {-2, 0}, {2, 0}, {-1, -1}, {1, -1},
                                                    {0, -2}}};
inline constexpr std::array<IntVector2, 7> Stage3{{{-2, 4}, {-1, 4}, {1, 4}, {2, 4}, {-3, 3}, {0, 3}, {3, 3}}};

}  // namespace HeartPattern
