/*
 * Gives a layout's columns as x and rows as y.
 */
#include "round/support/layout_helper.h"

IntVector2 LayoutHelper::ConvertLayoutToSize(LayoutSize layout) {
  if (layout == LayoutSize::SevenByEight) return IntVector2(7, 8);
  return IntVector2(10, 9);
}
