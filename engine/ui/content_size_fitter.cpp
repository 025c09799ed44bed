/*
 * Resizes a rect transform to its minimum or preferred layout size, leaving unconstrained axes
 * alone. Width is set before height is queried, so a height that depends on the width can follow
 * the new one.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"

namespace engine {

void ContentSizeFitter::LayoutSelf(RectTransform& self) {
  const FitMode fits[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (fits[axis] == FitMode::Unconstrained) continue;
    const float size = fits[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(self, axis)
                                                      : LayoutUtility::GetPreferredSize(self, axis);
    self.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine
