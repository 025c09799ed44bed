/*
 * Holds two fixed boards as rows of piece codes and turns them into colour grids, picked by
 * layout. Each table is a function-local static, built on first use and returned by reference, so
 * the conversion runs once per layout and callers share the result.
 */
#include "round/tutorial/tutorial_pattern_model.h"

#include "engine/runtime/exceptions.h"
#include "round/support/board_accessor.h"

// Eight rows of seven codes. A change within the lower left 6 x 6 cells has to be made in the
// other board too, or the lessons' cells no longer match.
const std::vector<std::string>& TutorialPatternModel::shapes7x8() {
  static const std::vector<std::string> rows = {
      " o1 | o1 | o5 | o5 | o2 | o2 | o2 ", " o5 | o2 | o5 | o5 | o4 | o2 | o4 ", " o1 | o1 | o2 | o1 | o2 | o2 | o4 ",
      " o1 | o2 | o5 | o2 | o2 | o1 | o1 ", " o2 | o2 | o2 | o1 | o4 | o1 | o1 ", " o3 | o3 | o3 | o2 | o4 | o1 | o1 ",
      " o1 | o5 | o4 | o5 | o4 | o1 | o1 ", " o4 | o5 | o4 | o5 | o2 | o2 | o4 "};
  return rows;
}

// Nine rows of ten codes.
const std::vector<std::string>& TutorialPatternModel::shapes10x9() {
  static const std::vector<std::string> rows = {
      " o1 | o1 | o1 | o1 | o1 | o1 | o2 | o5 | o2 | o4 ", " o1 | o1 | o4 | o5 | o2 | o2 | o2 | o1 | o1 | o5 ",
      " o5 | o2 | o4 | o5 | o4 | o2 | o4 | o5 | o2 | o5 ", " o1 | o1 | o2 | o1 | o2 | o2 | o4 | o1 | o1 | o2 ",
      " o1 | o2 | o5 | o2 | o2 | o1 | o1 | o3 | o2 | o5 ", " o2 | o2 | o2 | o1 | o4 | o1 | o3 | o2 | o4 | o5 ",
      " o3 | o3 | o3 | o2 | o4 | o1 | o1 | o3 | o3 | o3 ", " o1 | o5 | o4 | o5 | o4 | o1 | o1 | o1 | o5 | o4 ",
      " o4 | o5 | o4 | o5 | o2 | o2 | o4 | o4 | o5 | o4 "};
  return rows;
}

const Matrix<EntityColor>& TutorialPatternModel::shapesAsColors7x8() {
  static const Matrix<EntityColor> grid = BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(shapes7x8(), true);
  return grid;
}

const Matrix<EntityColor>& TutorialPatternModel::shapesAsColors10x9() {
  static const Matrix<EntityColor> grid = BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(shapes10x9(), true);
  return grid;
}

// The shape plays no part in the choice. SevenByEight means 7 columns by 8 rows, whereas NineByTen
// means 10 columns by 9 rows.
const Matrix<EntityColor>& TutorialPatternModel::GetLevelLayoutForShape(ShapeName /*shape*/, LayoutSize layout) {
  switch (layout) {
    case LayoutSize::NineByTen: return shapesAsColors10x9();
    case LayoutSize::SevenByEight: return shapesAsColors7x8();
    default: throw engine::ArgumentOutOfRangeException("currentLayout");
  }
}
