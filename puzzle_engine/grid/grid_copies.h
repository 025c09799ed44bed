#pragma once
// Clearing, copying and resizing grids. Part of the static class Extensions.
#include <algorithm>
#include <cstdint>

#include "puzzle_engine/grid/array2d.h"

namespace Extensions {

// Every cell back to the default value; answers the same grid.
template <class T>
Array2D<T>& Clear(Array2D<T>& grid) {
  for (std::size_t i = 0; i < grid.CellCount(); ++i) grid.cell(i) = T{};
  return grid;
}

// A new grid of the same size holding the same values (the values are not copied deeply).
template <class T>
Array2D<T> Copy(const Array2D<T>& grid) {
  return grid;
}

// A new grid whose first dimension (x) has length rows and second (y) length cols, keeping
// the cells both grids have; a negative length fails.
template <class T>
Array2D<T> CreateResizedArrayAndCopyElements(const Array2D<T>& grid, std::int32_t rows, std::int32_t cols) {
  Array2D<T> resized(rows, cols);
  const std::int32_t width = std::min(rows, grid.width()), height = std::min(cols, grid.height());
  for (std::int32_t x = 0; x < width; ++x)
    for (std::int32_t y = 0; y < height; ++y) resized(x, y) = grid(x, y);
  return resized;
}

}  // namespace Extensions
