#pragma once
// A debug dump of a grid: the top row first, cells separated by " | ", an empty cell as
// "x", rows joined by "\n". Part of the static class Extensions.
#include <cstdint>
#include <string>

#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/grid/cell_traits.h"

namespace Extensions {

template <class T>
std::string PrettyPrint(const Array2D<T>& grid) {
  std::string text;
  for (std::int32_t y = grid.height() - 1; y >= 0; --y) {
    if (y != grid.height() - 1) text += "\n";
    for (std::int32_t x = 0; x < grid.width(); ++x) {
      if (x > 0) text += " | ";
      text += cell_traits::Text(grid(x, y));
    }
  }
  return text;
}

}  // namespace Extensions
