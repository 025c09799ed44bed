#pragma once
// The editor's shape brushes: one per shape picture, painting the shape with its
// bottom-left corner at the touched cell, the next free id, and background fields that
// keep the hit points already painted there (one hit point elsewhere).
#include <cstdint>
#include <memory>
#include <string>

#include "puzzle_engine/editor/a_brush.h"
#include "puzzle_engine/editor/brush_components.h"
#include "puzzle_engine/features/goals/hidden_shape.h"

class HiddenShapeBrushComponent : public BrushComponent {
 public:
  HiddenShapeBrushComponent(HiddenShape::Shape shapeOffsets, HiddenShape::Models* featureShapes);

  HiddenShape* hiddenShapeFeature = nullptr;  // from the board injector on first paint
  HiddenShape::Shape shape;
  HiddenShape::Models* shapes = nullptr;

  // cell: the shape's bottom-left corner.
  bool Paint(IntVector2 cell) override;
  // The first gap in the ids in use, counting from 1.
  std::int32_t GetFirstOpenId() const;
  // A background field's text as painted ("b2"); "b1" for anything else.
  std::string GetFieldConfig(IntVector2 cell);
};

class HiddenShape::HiddenShapeBrush : public ABrush {
 public:
  HiddenShapeBrush(Shape shapeOffsets, SpritePtr sprite, Models* featureShapes);
};
