#pragma once
// Lazy row and column slices and the flattened grid. Nothing is read until the sequence is
// walked; every walk starts afresh and reads each cell when it reaches it. Part of the
// static class Extensions.
#include <cstdint>
#include <memory>
#include <utility>

#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/util/generator.h"
#include "puzzle_engine/util/sequence.h"

namespace Extensions {

namespace grid_slices_detail {
template <class T>
using Held = std::shared_ptr<const Array2D<T>>;

// A grid given as a variable is read when walked (it must outlive the walks, and its later
// writes are seen); a temporary grid is kept by the sequence.
template <class T>
Held<T> Borrow(const Array2D<T>& grid) {
  return Held<T>(std::shared_ptr<void>(), &grid);
}
template <class T>
Held<T> Keep(Array2D<T>&& grid) {
  return std::make_shared<const Array2D<T>>(std::move(grid));
}

template <class T>
Generator<T> Row(Held<T> grid, std::int32_t row) {
  for (std::int32_t x = 0; x < grid->width(); ++x) co_yield (*grid)(x, row);
}
template <class T>
Generator<T> Column(Held<T> grid, std::int32_t column) {
  for (std::int32_t y = 0; y < grid->height(); ++y) co_yield (*grid)(column, y);
}
template <class T>
Generator<T> Cells(Held<T> grid) {
  for (std::size_t i = 0; i < grid->CellCount(); ++i) co_yield grid->cell(i);
}
template <class T>
Generator<T> Nothing() {
  co_return;
}

template <class T>
Sequence<T> SliceRow(Held<T> g, std::int32_t row) {
  return Sequence<T>([g, row] {
    if (row < 0 || row >= g->height()) return Nothing<T>();
    return Row(g, row);
  });
}
template <class T>
Sequence<T> SliceColumn(Held<T> g, std::int32_t column) {
  return Sequence<T>([g, column] {
    if (column < 0 || column >= g->width()) return Nothing<T>();
    return Column(g, column);
  });
}
template <class T>
Sequence<T> SliceDimension(Held<T> g, bool horizontal, std::int32_t index) {
  return Sequence<T>([g, horizontal, index] {
    if (horizontal && index < g->height()) return Row(g, index);
    if (index < g->width()) return Column(g, index);
    return Nothing<T>();
  });
}
template <class T>
Sequence<T> Flatten(Held<T> g) {
  return Sequence<T>([g] { return Cells(g); });
}
}  // namespace grid_slices_detail

// Cells (0, row) … (width - 1, row); empty for a row outside the grid.
template <class T>
Sequence<T> SliceRow(const Array2D<T>& grid, std::int32_t row) {
  return grid_slices_detail::SliceRow(grid_slices_detail::Borrow(grid), row);
}
template <class T>
Sequence<T> SliceRow(Array2D<T>&& grid, std::int32_t row) {
  return grid_slices_detail::SliceRow(grid_slices_detail::Keep(std::move(grid)), row);
}

// Cells (column, 0) … (column, height - 1); empty for a column outside the grid.
template <class T>
Sequence<T> SliceColumn(const Array2D<T>& grid, std::int32_t column) {
  return grid_slices_detail::SliceColumn(grid_slices_detail::Borrow(grid), column);
}
template <class T>
Sequence<T> SliceColumn(Array2D<T>&& grid, std::int32_t column) {
  return grid_slices_detail::SliceColumn(grid_slices_detail::Keep(std::move(grid)), column);
}

// The row when horizontal and index < height, else the column when index < width, else
// nothing. A negative index fails with IndexOutOfRangeException when the walk reads.
template <class T>
Sequence<T> SliceDimension(const Array2D<T>& grid, bool horizontal, std::int32_t index) {
  return grid_slices_detail::SliceDimension(grid_slices_detail::Borrow(grid), horizontal, index);
}
template <class T>
Sequence<T> SliceDimension(Array2D<T>&& grid, bool horizontal, std::int32_t index) {
  return grid_slices_detail::SliceDimension(grid_slices_detail::Keep(std::move(grid)), horizontal, index);
}

// Every cell in storage order.
template <class T>
Sequence<T> Flatten(const Array2D<T>& grid) {
  return grid_slices_detail::Flatten(grid_slices_detail::Borrow(grid));
}
template <class T>
Sequence<T> Flatten(Array2D<T>&& grid) {
  return grid_slices_detail::Flatten(grid_slices_detail::Keep(std::move(grid)));
}
template <class T>
Sequence<T> ToEnumerable(const Array2D<T>& grid) {
  return Flatten(grid);
}
template <class T>
Sequence<T> ToEnumerable(Array2D<T>&& grid) {
  return Flatten(std::move(grid));
}

}  // namespace Extensions
