#pragma once
// A two-dimensional array indexed [x, y]: the first dimension is the width (columns), the
// second the height (rows), stored x-major (column 0 from y = 0 upward, then column 1 …).
// Access is checked: a cell outside the array fails with IndexOutOfRangeException.
// Copies are deep; share one array through Matrix<T> or a shared_ptr.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/grid/int_vector2.h"

template <class T>
class Array2D {
 public:
  Array2D() = default;
  // Every cell holds the default value. A negative length fails as the platform's does.
  Array2D(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw engine::OverflowException();
    cells_ = std::make_unique<T[]>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  Array2D(const Array2D& other) : Array2D(other.width_, other.height_) {
    for (std::size_t i = 0; i < other.CellCount(); ++i) cells_[i] = other.cells_[i];
  }
  Array2D& operator=(const Array2D& other) {
    if (this != &other) *this = Array2D(other);
    return *this;
  }
  Array2D(Array2D&&) noexcept = default;
  Array2D& operator=(Array2D&&) noexcept = default;

  // The length of dimension 0 (width) or 1 (height).
  std::int32_t GetLength(int dimension) const {
    if (dimension == 0) return width_;
    if (dimension == 1) return height_;
    throw engine::IndexOutOfRangeException();
  }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::size_t CellCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  T& operator()(std::int32_t x, std::int32_t y) { return cells_[Index(x, y)]; }
  const T& operator()(std::int32_t x, std::int32_t y) const { return cells_[Index(x, y)]; }
  T& operator[](IntVector2 p) { return (*this)(p.x, p.y); }
  const T& operator[](IntVector2 p) const { return (*this)(p.x, p.y); }

  // Cells in storage order, unchecked by design of the caller (i < CellCount()).
  T& cell(std::size_t i) { return cells_[i]; }
  const T& cell(std::size_t i) const { return cells_[i]; }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) throw engine::IndexOutOfRangeException();
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<T[]> cells_;
};
