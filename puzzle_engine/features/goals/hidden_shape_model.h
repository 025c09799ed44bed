#pragma once
// One hidden shape on the board: its id, its picture and the cells still covered.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "puzzle_engine/grid/int_vector2.h"

class HiddenShapeModel {
 public:
  explicit HiddenShapeModel(std::int32_t shapeId) : id(shapeId) {}

  std::int32_t id = 0;
  engine::Ref<engine::GameObject> view;  // none headless, or once taken off the board
  std::vector<IntVector2> hiddenPositions;

  // (smallest x, smallest y), each on its own; (0, 0) for no cells.
  static IntVector2 GetBottomLeftPosition(const std::vector<IntVector2>& cells);
  IntVector2 BottomLeft() const { return GetBottomLeftPosition(hiddenPositions); }
  IntVector2 TopRight() const;
  engine::Vector2 Center() const;
  bool Contains(IntVector2 cell) const;
};
