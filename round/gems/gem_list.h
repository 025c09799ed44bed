#pragma once
// Gems along a line from a start cell (never the start cell, never the hidden top row),
// for the effects that sweep rows, columns and diagonals. Each collector empties the list
// first.
#include <cstddef>
#include <memory>
#include <vector>

#include "puzzle_engine/board/grid.h"

class GemList : public std::vector<std::shared_ptr<Entity>> {
 public:
  explicit GemList(const Grid& grid) : grid_(&grid) {}
  GemList(const Grid& grid, std::size_t capacity) : grid_(&grid) { reserve(capacity); }

  void AddCenterGems(IntVector2 start);
  void AddVerticalUp(IntVector2 start);
  void AddVerticalDown(IntVector2 start);
  void AddHorizontalLeft(IntVector2 start);
  void AddHorizontalRight(IntVector2 start);
  void AddDiagonalUpperLeft(IntVector2 start);
  void AddDiagonalUpperRight(IntVector2 start);
  void AddDiagonalLowerLeft(IntVector2 start);
  void AddDiagonalLowerRight(IntVector2 start);
  // Appends a gem that has a view; anything else is left out.
  void AddGem(const std::shared_ptr<Entity>& entity);

 private:
  void AddLine(IntVector2 start, IntVector2 step);
  const Grid* grid_;
};
