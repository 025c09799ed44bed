#pragma once
// Board size in cells of a layout, without the hidden spawner row.
#include "puzzle_engine/grid/int_vector2.h"
#include "round/support/layout_size.h"

class LayoutHelper {
 public:
  // 7 x 8 for SevenByEight; every other layout is ten columns by nine rows.
  static IntVector2 ConvertLayoutToSize(LayoutSize layout);
};
