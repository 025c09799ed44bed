#pragma once
// Unit steps of the directions; None, and any value outside the enumeration, is no step.
#include <cstdint>

#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_vector2.h"

namespace Extensions {

constexpr std::int32_t DirToX(Direction dir) {
  switch (dir) {
    case Direction::Left: return -1;
    case Direction::Right: return 1;
    default: return 0;
  }
}

constexpr std::int32_t DirToY(Direction dir) {
  switch (dir) {
    case Direction::Up: return 1;
    case Direction::Down: return -1;
    default: return 0;
  }
}

constexpr IntVector2 DirToVector2(Direction dir) { return {DirToX(dir), DirToY(dir)}; }

}  // namespace Extensions
