/*
 * Builds a tween sequence that waits and then moves a scroll view, reading and writing the
 * position through two closures.
 */
#include "foundation/utilities/scroll_rect_extensions.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

engine::SequenceHandle ScrollRectExtensions::ScrollToChild(engine::ScrollRect& scrollRect, int childNumber,
                                                           int childCount, engine::Ease ease, float duration,
                                                           float delay) {
  if (childCount == 0) return {};
  // Child 3 of 4 gives 1 - 0.75 = 0.25; child 9 of 4 gives -1.25, which is clamped to 0.
  const float target =
      std::clamp(1.f - static_cast<float>(childNumber) / static_cast<float>(childCount), 0.f, 1.f);
  // The tween outlives this call, so the closures hold a Ref they can test instead of the bare
  // reference.
  engine::Ref<engine::ScrollRect> view(&scrollRect);
  auto move = engine::tweens::To(
      [view] { return view ? view->verticalNormalizedPosition() : 0.f; },
      [view](const float& y) {
        if (view) view->SetVerticalNormalizedPosition(y);
      },
      target, duration);
  move.SetEase(ease);
  auto sequence = engine::tweens::Sequence();
  sequence.AppendInterval(delay).Append(move);
  sequence.SetId(&scrollRect);
  return sequence;
}
