#pragma once
// A search from a cell towards an edge: func is asked of each cell from the start to the
// edge, and the first answer that has a value wins. The grid is read only for its size.
// Part of the static class Extensions.
#include <cstdint>
#include <string>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/optional_result.h"
#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/grid/direction.h"

namespace Extensions {

// func(x, y) answers an OptionalResult<R>.
template <class T, class R, class Func>
R SearchTowardsLeft(const Array2D<T>&, std::int32_t fromX, std::int32_t fromY, Direction, Func&& func,
                    R defaultValue) {
  for (std::int32_t x = fromX; x >= 0; --x) {
    OptionalResult<R> answer = func(x, fromY);
    if (answer.HasValue()) return answer.Value();
  }
  return defaultValue;
}

template <class T, class R, class Func>
R SearchTowardsRight(const Array2D<T>& grid, std::int32_t fromX, std::int32_t fromY, Direction, Func&& func,
                     R defaultValue) {
  for (std::int32_t x = fromX; x < grid.width(); ++x) {
    OptionalResult<R> answer = func(x, fromY);
    if (answer.HasValue()) return answer.Value();
  }
  return defaultValue;
}

template <class T, class R, class Func>
R SearchTowardsDown(const Array2D<T>&, std::int32_t fromX, std::int32_t fromY, Direction, Func&& func,
                    R defaultValue) {
  for (std::int32_t y = fromY; y >= 0; --y) {
    OptionalResult<R> answer = func(fromX, y);
    if (answer.HasValue()) return answer.Value();
  }
  return defaultValue;
}

template <class T, class R, class Func>
R SearchTowardsUp(const Array2D<T>& grid, std::int32_t fromX, std::int32_t fromY, Direction, Func&& func,
                  R defaultValue) {
  for (std::int32_t y = fromY; y < grid.height(); ++y) {
    OptionalResult<R> answer = func(fromX, y);
    if (answer.HasValue()) return answer.Value();
  }
  return defaultValue;
}

// Any direction but the four fails before func is asked.
template <class T, class R, class Func>
R SearchTowards(const Array2D<T>& grid, std::int32_t fromX, std::int32_t fromY, Direction dir, Func&& func,
                R defaultValue) {
  switch (dir) {
    case Direction::Left: return SearchTowardsLeft(grid, fromX, fromY, dir, func, defaultValue);
    case Direction::Right: return SearchTowardsRight(grid, fromX, fromY, dir, func, defaultValue);
    case Direction::Down: return SearchTowardsDown(grid, fromX, fromY, dir, func, defaultValue);
    case Direction::Up: return SearchTowardsUp(grid, fromX, fromY, dir, func, defaultValue);
    default: throw engine::ArgumentException("Invalid search direction " + engine::EnumToString(dir));
  }
}

}  // namespace Extensions
