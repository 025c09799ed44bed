#pragma once
// Lazy row and column slices and the flattened grid. Nothing is read until the sequence is
// walked; every walk starts afresh and reads each cell when it reaches it (the grid must
// outlive the walks). Part of the static class Extensions.
#include <cstdint>

#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/util/generator.h"
#include "puzzle_engine/util/sequence.h"

namespace Extensions {

namespace grid_slices_detail {
template <class T>
Generator<T> Row(const Array2D<T>* grid, std::int32_t row) {
  for (std::int32_t x = 0; x < grid->width(); ++x) co_yield (*grid)(x, row);
}
template <class T>
Generator<T> Column(const Array2D<T>* grid, std::int32_t column) {
  for (std::int32_t y = 0; y < grid->height(); ++y) co_yield (*grid)(column, y);
}
template <class T>
Generator<T> Cells(const Array2D<T>* grid) {
  for (std::size_t i = 0; i < grid->CellCount(); ++i) co_yield grid->cell(i);
}
template <class T>
Generator<T> Nothing() {
  co_return;
}
}  // namespace grid_slices_detail

// Cells (0, row) … (width - 1, row); empty for a row outside the grid.
template <class T>
Sequence<T> SliceRow(const Array2D<T>& grid, std::int32_t row) {
  const Array2D<T>* g = &grid;
  return Sequence<T>([g, row] {
    if (row < 0 || row >= g->height()) return grid_slices_detail::Nothing<T>();
    return grid_slices_detail::Row(g, row);
  });
}

// Cells (column, 0) … (column, height - 1); empty for a column outside the grid.
template <class T>
Sequence<T> SliceColumn(const Array2D<T>& grid, std::int32_t column) {
  const Array2D<T>* g = &grid;
  return Sequence<T>([g, column] {
    if (column < 0 || column >= g->width()) return grid_slices_detail::Nothing<T>();
    return grid_slices_detail::Column(g, column);
  });
}

// The row when horizontal and index < height, else the column when index < width, else
// nothing. A negative index fails with IndexOutOfRangeException when the walk reads.
template <class T>
Sequence<T> SliceDimension(const Array2D<T>& grid, bool horizontal, std::int32_t index) {
  const Array2D<T>* g = &grid;
  return Sequence<T>([g, horizontal, index] {
    if (horizontal && index < g->height()) return grid_slices_detail::Row(g, index);
    if (index < g->width()) return grid_slices_detail::Column(g, index);
    return grid_slices_detail::Nothing<T>();
  });
}

// Every cell in storage order.
template <class T>
Sequence<T> Flatten(const Array2D<T>& grid) {
  const Array2D<T>* g = &grid;
  return Sequence<T>([g] { return grid_slices_detail::Cells(g); });
}
template <class T>
Sequence<T> ToEnumerable(const Array2D<T>& grid) {
  return Flatten(grid);
}

}  // namespace Extensions
