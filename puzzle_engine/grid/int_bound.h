#pragma once
// A rectangle of cells given by its corners. Contains treats max as outside; the grid
// walks and bounded searches treat both corners as inside.
#include <string>

#include "puzzle_engine/grid/int_vector2.h"

struct IntBound {
  IntVector2 min;
  IntVector2 max;

  constexpr bool Contains(IntVector2 p) const {
    return min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y;
  }
  std::string ToString() const {
    return "[(" + std::to_string(min.x) + "," + std::to_string(min.y) + "), (" + std::to_string(max.x) + "," +
           std::to_string(max.y) + ")]";
  }
  friend constexpr bool operator==(const IntBound&, const IntBound&) = default;
};

GAME_TYPE_NAME(IntBound, "IntBound")
