/*
 * Expands short row descriptions into the blast offsets for each radius, so a shape is written as
 * one column range per row and the blast order follows from the order of the rows.
 */
#include "puzzle_engine/features/bombs/bomb_patterns.h"

#include <array>
#include <initializer_list>

namespace {
struct Row {
  std::int32_t dy, fromDx, toDx;
};

// Both ends of a range count and the centre is dropped: {0, -1, 1} gives (-1, 0) and (1, 0), {-1,
// 0, 0} gives (0, -1).
std::vector<IntVector2> Pattern(std::initializer_list<Row> rows) {
  std::vector<IntVector2> cells;
  for (const Row& row : rows)
    for (std::int32_t dx = row.fromDx; dx <= row.toDx; ++dx)
      if (dx != 0 || row.dy != 0) cells.emplace_back(dx, row.dy);
  return cells;
}
}  // namespace

std::map<std::int32_t, std::vector<IntVector2>> BombPatterns::Build() {
  return {
      {1, Pattern({{-1, 0, 0}, {0, -1, 1}, {1, 0, 0}})},
      {2, Pattern({{-1, -1, 1}, {0, -1, 1}, {1, -1, 1}})},
      {3, Pattern({{-2, -1, 1}, {-1, -2, 2}, {0, -2, 2}, {1, -2, 2}, {2, -1, 1}})},
      {4, Pattern({{-3, -1, 1}, {-2, -2, 2}, {-1, -3, 3}, {0, -3, 3}, {1, -3, 3}, {2, -2, 2}, {3, -1, 1}})},
      {5, Pattern({{-4, -2, 2},
                   {-3, -3, 3},
                   {-2, -4, 4},
                   {-1, -4, 4},
                   {0, -4, 4},
                   {1, -4, 4},
                   {2, -4, 4},
                   {3, -3, 3},
                   {4, -2, 2}})},
  };
}
