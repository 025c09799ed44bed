/*
 * Answers geometric questions about a shape from its list of cells, which may be in any order.
 */
#include "puzzle_engine/features/goals/hidden_shape_model.h"

#include <algorithm>

IntVector2 HiddenShapeModel::GetBottomLeftPosition(const std::vector<IntVector2>& cells) {
  if (cells.empty()) return IntVector2(0, 0);
  // Starting from a real cell rather than (0, 0) keeps shapes away from the origin right; the
  // result need not be a covered cell, as {(1, 0), (0, 1)} gives (0, 0).
  IntVector2 least = cells.front();
  for (const IntVector2 c : cells) {
    least.x = std::min(least.x, c.x);
    least.y = std::min(least.y, c.y);
  }
  return least;
}

IntVector2 HiddenShapeModel::TopRight() const {
  if (hiddenPositions.empty()) return IntVector2(0, 0);
  IntVector2 most = hiddenPositions.front();
  for (const IntVector2 c : hiddenPositions) {
    most.x = std::max(most.x, c.x);
    most.y = std::max(most.y, c.y);
  }
  return most;
}

engine::Vector2 HiddenShapeModel::Center() const {
  // The middle of the bounding box, not the average of the cells: (2, 1) and (3, 1) give (2.5, 1).
  const IntVector2 bl = BottomLeft(), tr = TopRight();
  return engine::Vector2(static_cast<float>(bl.x + tr.x) * 0.5f, static_cast<float>(bl.y + tr.y) * 0.5f);
}

bool HiddenShapeModel::Contains(IntVector2 cell) const {
  return std::find(hiddenPositions.begin(), hiddenPositions.end(), cell) != hiddenPositions.end();
}
