#pragma once
// Sizes its own rect transform to its layout size (an image's sprite, a label's text, a
// layout group's children) on each axis where a fit is set.
#include "engine/ui/layout_controller.h"

namespace engine {

class ContentSizeFitter final : public Copyable<ContentSizeFitter, LayoutController> {
 public:
  enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void LayoutSelf(RectTransform& self) override;
};

}  // namespace engine
