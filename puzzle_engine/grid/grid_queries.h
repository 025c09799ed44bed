#pragma once
// Predicates, counts, finds and cell tests over all cells of a grid, in storage order
// (x outer, y inner). Part of the static class Extensions.
#include <cstdint>
#include <vector>

#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/grid/cell_traits.h"
#include "puzzle_engine/grid/int_bound.h"
#include "puzzle_engine/grid/int_vector2.h"

namespace Extensions {

// True when every cell is true; stops at the first false one.
inline bool All(const Array2D<bool>& grid) {
  for (std::size_t i = 0; i < grid.CellCount(); ++i)
    if (!grid.cell(i)) return false;
  return true;
}

template <class T, class Condition>
bool All(const Array2D<T>& grid, Condition&& condition) {
  for (std::size_t i = 0; i < grid.CellCount(); ++i)
    if (!condition(grid.cell(i))) return false;
  return true;
}

template <class T, class Condition>
bool Any(const Array2D<T>& grid, Condition&& condition) {
  for (std::size_t i = 0; i < grid.CellCount(); ++i)
    if (condition(grid.cell(i))) return true;
  return false;
}

template <class T, class Condition>
std::int32_t Count(const Array2D<T>& grid, Condition&& condition) {
  std::int32_t n = 0;
  for (std::size_t i = 0; i < grid.CellCount(); ++i)
    if (condition(grid.cell(i))) ++n;
  return n;
}

template <class T, class Condition>
std::vector<T> Find(const Array2D<T>& grid, Condition&& condition) {
  std::vector<T> found;
  for (std::size_t i = 0; i < grid.CellCount(); ++i)
    if (condition(grid.cell(i))) found.push_back(grid.cell(i));
  return found;
}

// Restricted to the bound, both corners inside; cells past the far edges are skipped and a
// minimum below 0 fails at the first access.
template <class T, class Condition>
std::vector<T> Find(const Array2D<T>& grid, IntBound bound, Condition&& condition) {
  std::vector<T> found;
  const std::int32_t width = grid.width(), height = grid.height();
  for (std::int32_t x = bound.min.x; x <= bound.max.x && x < width; ++x) {
    if (!(bound.min.y < height && bound.min.y <= bound.max.y)) continue;
    for (std::int32_t y = bound.min.y; y <= bound.max.y && y < height; ++y)
      if (condition(grid(x, y))) found.push_back(grid(x, y));
  }
  return found;
}

template <class T>
bool InBounds(const Array2D<T>& grid, std::int32_t x, std::int32_t y) {
  return x >= 0 && x < grid.width() && y >= 0 && y < grid.height();
}
template <class T>
bool InBounds(const Array2D<T>& grid, IntVector2 p) {
  return InBounds(grid, p.x, p.y);
}

// Whether the grid is too small to hold p (negative coordinates are not tested).
template <class T>
bool IsSmaller(const Array2D<T>& grid, IntVector2 p) {
  return p.x >= grid.width() || p.y >= grid.height();
}

// The non-empty cells among the up to eight around p, x - 1..x + 1 outer, y - 1..y + 1 inner.
template <class T>
std::vector<T> GetValidElementsAround(const Array2D<T>& grid, IntVector2 p) {
  std::vector<T> found;
  for (std::int32_t dx = -1; dx <= 1; ++dx)
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      std::int32_t x = int_math::Add(p.x, dx), y = int_math::Add(p.y, dy);
      if (InBounds(grid, x, y) && !cell_traits::IsEmpty(grid(x, y))) found.push_back(grid(x, y));
    }
  return found;
}

}  // namespace Extensions
