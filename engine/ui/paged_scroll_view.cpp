/*
 * Measures scrolling in pages and eases to a whole page after a drag. OnDragEnded picks the
 * target, ScrollToPage stores the start and end of the move, and LateUpdate advances it until
 * onSnapped fires. A new drag or a jump cancels a running snap.
 */
#include "engine/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

int PagedScrollView::pageCount() const {
  const RectTransform* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (const Transform* t : c->transform().children()) n += t->gameObject().activeSelf() ? 1 : 0;
  return n;
}

float PagedScrollView::pagePosition() {
  const int n = pageCount();
  // The normalized range covers n - 1 steps: 0.5 with 5 pages is page 2.
  return n > 1 ? horizontalNormalizedPosition() * static_cast<float>(n - 1) : 0.f;
}

void PagedScrollView::SetPagePosition(float pages) {
  const int n = pageCount();
  if (n > 1) SetHorizontalNormalizedPosition(pages / static_cast<float>(n - 1));
}

void PagedScrollView::JumpToPage(int page) {
  const int n = pageCount();
  if (n == 0) return;
  snapping_ = false;
  StopMovement();
  page_ = std::clamp(page, 0, n - 1);
  SetPagePosition(static_cast<float>(page_));
  onSlide.Invoke(static_cast<float>(page_));
  onSnapped.Invoke(page_);
}

void PagedScrollView::ScrollToPage(int page) {
  const int n = pageCount();
  if (n == 0) return;
  page_ = std::clamp(page, 0, n - 1);
  StopMovement();
  snapFrom_ = pagePosition();
  snapTo_ = static_cast<float>(page_);
  snapTime_ = 0.f;
  snapping_ = true;
  // The jump clears snapping_, so LateUpdate never divides by a zero duration.
  if (snapDuration <= 0.f) JumpToPage(page_);
}

void PagedScrollView::OnBeginDrag(PointerEventData& data) {
  snapping_ = false;
  dragStartPages_ = pagePosition();
  dragStartTime_ = Time::unscaledTimeAsDouble();
  ScrollRect::OnBeginDrag(data);
}

void PagedScrollView::OnDragEnded() {
  const float now = pagePosition();
  const double elapsed = std::max(1e-3, Time::unscaledTimeAsDouble() - dragStartTime_);
  const float speed = static_cast<float>((now - dragStartPages_) / elapsed);
  const int start = static_cast<int>(std::lround(dragStartPages_));
  int target = static_cast<int>(std::lround(now));
  // A flick counts from the page where the drag began: from page 2 to 2.2 in 0.1 s is 2 pages per
  // second, so it goes to 3, though 2 is nearer.
  if (std::fabs(speed) > flickSpeed) target = start + (speed > 0.f ? 1 : -1);
  ScrollToPage(target);
}

void PagedScrollView::OnPositionChanged() { onSlide.Invoke(pagePosition()); }

void PagedScrollView::LateUpdate() {
  // Noted before the snap can end, so its last frame does not count as idle.
  snapped_ = snapping_ && !dragging();
  if (snapping_ && !dragging()) {
    snapTime_ += Time::unscaledDeltaTime();
    const float t = std::min(1.f, snapTime_ / snapDuration);
    const float eased = t * t * (3.f - 2.f * t);
    SetPagePosition(snapFrom_ + (snapTo_ - snapFrom_) * eased);
    StopMovement();
    if (t >= 1.f) {
      // Cleared before the listeners run, so one of them may start another scroll.
      snapping_ = false;
      ScrollRect::LateUpdate();
      onSnapped.Invoke(page_);
      return;
    }
  }
  ScrollRect::LateUpdate();
}

}  // namespace engine
