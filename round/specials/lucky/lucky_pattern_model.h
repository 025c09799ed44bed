#pragma once
// The twelve pictures a used lucky gem refills the board with, one per board layout each:
// kept as level row strings (top visible row first, " o3 | o1 | ... "), and as colour
// grids [column, row] with row 0 at the bottom, converted once per process.
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/support/layout_size.h"

class LuckyPatternModel : public Model {
 public:
  enum class ShapeName : int {
    Heart = 0,
    Rainbow = 1,
    Shape3 = 2,
    Note = 3,
    Key = 4,
    Alien = 5,
    House = 6,
    SnailHouse = 7,
    CoolSmiley = 8,
    Star = 9,
    Smiley = 10,
    Rain = 11,
  };
  static constexpr int ShapeCount = 12;

  // Row strings of every picture, in ShapeName order.
  static const std::vector<std::vector<std::string>>& shapes7x8();
  static const std::vector<std::vector<std::string>>& shapes10x9();
  // The converted grids, in ShapeName order (ArgumentOutOfRangeException for a cell that
  // is not "o1" to "o5").
  static const std::vector<Matrix<EntityColor>>& shapesAsColors7x8();
  static const std::vector<Matrix<EntityColor>>& shapesAsColors10x9();

  // A random picture (each shape equally likely, one draw from the shared generator) in
  // the layout's size; none (an unset grid, no draw) for Custom.
  static Matrix<EntityColor> GetRandomLevelLayoutAsColors(LayoutSize layout);
  static Matrix<EntityColor> GetLevelLayoutForShapeAsColors(ShapeName shape, LayoutSize layout);
  // The same as row strings; the random form answers an empty list for Custom.
  static std::vector<std::string> GetRandomLevelLayout(LayoutSize layout);
  static const std::vector<std::string>& GetLevelLayoutForShape(ShapeName shape, LayoutSize layout);
};

GAME_TYPE_NAME(LuckyPatternModel, "LuckyPatternModel")
