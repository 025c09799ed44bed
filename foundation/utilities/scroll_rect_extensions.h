#pragma once
// Scrolling a list to one of its children.
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/scroll_rect.h"

class ScrollRectExtensions {
 public:
  // Nothing (an empty handle) for a childCount of 0; otherwise a sequence that, after
  // delay seconds, moves the view's vertical normalised position to
  // 1 - childNumber / childCount (clamped to 0..1) over duration with ease. The tween
  // stops when the view is gone.
  static engine::SequenceHandle ScrollToChild(engine::ScrollRect& scrollRect, int childNumber, int childCount,
                                              engine::Ease ease, float duration, float delay);
};
