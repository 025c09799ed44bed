#pragma once
// The fixed boards of the first-start lesson, per layout: the rows as written (top row
// first) and the colour grids made from them (row 0 at the bottom). Both layouts hold the
// same colours in their lower left 6 x 6 cells, where the lessons play.
#include <string>
#include <vector>

#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/support/layout_size.h"

class TutorialPatternModel : public Model {
 public:
  enum class ShapeName : int { Tutorial_Phase1 = 0 };

  static const std::vector<std::string>& shapes7x8();
  static const std::vector<std::string>& shapes10x9();
  static const Matrix<EntityColor>& shapesAsColors7x8();
  static const Matrix<EntityColor>& shapesAsColors10x9();

  // ArgumentOutOfRangeException for "currentLayout" for any layout but the two fixed ones.
  static const Matrix<EntityColor>& GetLevelLayoutForShape(ShapeName shape, LayoutSize layout);
};

GAME_TYPE_NAME(TutorialPatternModel, "TutorialPatternModel")
