#pragma once
// The brushes that open a row or a column at the painted cell: every entity at or beyond
// it shifts one step and the grid grows by one. A grid already at the largest size
// (Grid::maxSize) in that direction does not grow: the paint fails and nothing moves, so
// that the level stays one the loader accepts.
#include <memory>

#include "puzzle_engine/editor/a_brush.h"

class AddRowOrColumnBrush : public ABrush {
 public:
  enum class Dimension : std::int32_t { Row = 0, Column = 1 };

  // Named "Add Row Brush" or "Add Column Brush".
  AddRowOrColumnBrush(Dimension dimension, SpritePtr sprite);

  Dimension dimension;

  bool Paint(IntVector2 cell) override;
  // No growth or shrinking after an insertion.
  void UpdateGridAndView(const std::vector<IntVector2>&, bool) override {}
};

// Shifts every live entity whose target is at or beyond the cell (right for a column, up
// for a row); true when it moved any.
class AddRowOrColumnBrushComponent : public ABrushComponent {
 public:
  explicit AddRowOrColumnBrushComponent(AddRowOrColumnBrush::Dimension dimension);
  AddRowOrColumnBrush::Dimension dimension;
  bool Paint(IntVector2 cell) override;
};
