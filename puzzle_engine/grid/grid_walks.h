#pragma once
// The eight directional walks over a bound (both corners inside) that the gravity and
// trickling systems use. Each calls func(x, y, dir) once for every cell of the bound,
// whatever it answers, and answers whether any call answered true.
//
// The first word names the main direction, whose axis is the inner loop; the second the
// order of the lines (the outer loop). Vertical walks start their lines at the edge the
// main direction points to; horizontal ones at the opposite edge.
// Part of the static class Extensions.
#include <cstdint>

#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_bound.h"

namespace Extensions {

namespace grid_walks_detail {
// outer and inner each run from `from` to `to` (inclusive) in the sign of their step.
template <bool XOuter, class Func>
bool Walk(std::int32_t outerFrom, std::int32_t outerTo, std::int32_t innerFrom, std::int32_t innerTo, Direction dir,
          Func& func) {
  bool any = false;
  const std::int32_t outerStep = outerFrom <= outerTo ? 1 : -1;
  const std::int32_t innerStep = innerFrom <= innerTo ? 1 : -1;
  for (std::int64_t o = outerFrom; outerStep > 0 ? o <= outerTo : o >= outerTo; o += outerStep)
    for (std::int64_t i = innerFrom; innerStep > 0 ? i <= innerTo : i >= innerTo; i += innerStep) {
      auto a = static_cast<std::int32_t>(o), b = static_cast<std::int32_t>(i);
      if (XOuter ? func(a, b, dir) : func(b, a, dir)) any = true;
    }
  return any;
}
// A loop whose bound is empty in its own direction runs no lines.
inline bool Empty(std::int32_t min, std::int32_t max) { return min > max; }
}  // namespace grid_walks_detail

#define GAME_GRID_WALK(Name, XOuter, OuterFrom, OuterTo, InnerFrom, InnerTo, OuterMin, OuterMax, InnerMin, InnerMax) \
  template <class T, class Func>                                                                                 \
  bool Name(const Array2D<T>&, Direction dir, IntBound bound, Func&& func) {                                    \
    if (grid_walks_detail::Empty(OuterMin, OuterMax) || grid_walks_detail::Empty(InnerMin, InnerMax)) return false; \
    return grid_walks_detail::Walk<XOuter>(OuterFrom, OuterTo, InnerFrom, InnerTo, dir, func);                  \
  }

GAME_GRID_WALK(IterateDownLeft, true, bound.max.x, bound.min.x, bound.min.y, bound.max.y, bound.min.x, bound.max.x,
               bound.min.y, bound.max.y)
GAME_GRID_WALK(IterateDownRight, true, bound.min.x, bound.max.x, bound.min.y, bound.max.y, bound.min.x, bound.max.x,
               bound.min.y, bound.max.y)
GAME_GRID_WALK(IterateUpLeft, true, bound.max.x, bound.min.x, bound.max.y, bound.min.y, bound.min.x, bound.max.x,
               bound.min.y, bound.max.y)
GAME_GRID_WALK(IterateUpRight, true, bound.min.x, bound.max.x, bound.max.y, bound.min.y, bound.min.x, bound.max.x,
               bound.min.y, bound.max.y)
GAME_GRID_WALK(IterateLeftDown, false, bound.max.y, bound.min.y, bound.max.x, bound.min.x, bound.min.y, bound.max.y,
               bound.min.x, bound.max.x)
GAME_GRID_WALK(IterateLeftUp, false, bound.min.y, bound.max.y, bound.max.x, bound.min.x, bound.min.y, bound.max.y,
               bound.min.x, bound.max.x)
GAME_GRID_WALK(IterateRightDown, false, bound.max.y, bound.min.y, bound.min.x, bound.max.x, bound.min.y, bound.max.y,
               bound.min.x, bound.max.x)
GAME_GRID_WALK(IterateRightUp, false, bound.min.y, bound.max.y, bound.min.x, bound.max.x, bound.min.y, bound.max.y,
               bound.min.x, bound.max.x)

#undef GAME_GRID_WALK

// Picks the walk for a main and a secondary direction.
template <class T, class Func>
bool Iterate(const Array2D<T>& grid, Direction dir, Direction secondaryDir, IntBound bound, Func&& func) {
  switch (dir) {
    case Direction::Left:
      return secondaryDir == Direction::Up ? IterateLeftUp(grid, dir, bound, func)
                                           : IterateLeftDown(grid, dir, bound, func);
    case Direction::Right:
      return secondaryDir == Direction::Up ? IterateRightUp(grid, dir, bound, func)
                                           : IterateRightDown(grid, dir, bound, func);
    case Direction::Up:
      return secondaryDir == Direction::Right ? IterateUpRight(grid, dir, bound, func)
                                              : IterateUpLeft(grid, dir, bound, func);
    default:
      return secondaryDir == Direction::Right ? IterateDownRight(grid, dir, bound, func)
                                              : IterateDownLeft(grid, dir, bound, func);
  }
}

// Walks a trickling area: its reverse direction when reverse is set, else its direction;
// with skipFirstLine the line at the edge the direction points to is left out.
template <class T, class Area, class Func>
bool Iterate(const Array2D<T>& grid, const Area& area, bool useSecondaryDirection, bool reverse, bool skipFirstLine,
             Func&& func) {
  Direction dir = reverse ? area.reverseDirection : area.direction;
  IntBound bound = area.bound;
  if (skipFirstLine) {
    switch (dir) {
      case Direction::Left: bound.min.x = int_math::Add(bound.min.x, 1); break;
      case Direction::Right: bound.max.x = int_math::Sub(bound.max.x, 1); break;
      case Direction::Up: bound.max.y = int_math::Sub(bound.max.y, 1); break;
      case Direction::Down: bound.min.y = int_math::Add(bound.min.y, 1); break;
      default: break;
    }
  }
  return Iterate(grid, dir, area.GetSecondaryDirection(useSecondaryDirection), bound, func);
}

}  // namespace Extensions
