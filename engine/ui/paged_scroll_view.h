#pragma once
// A horizontal scroll view of equal pages (the content's children, one viewport wide
// each) that snaps to a page when a drag ends: the nearest page, or the next one in the
// flick's direction when the drag was fast. onSlide reports the position in pages every
// time it moves (1.0 = page 1 centred); onSnapped reports the page a snap or a jump ended
// on. JumpToPage moves without animation.
#include "engine/ui/scroll_rect.h"

namespace engine {

class PagedScrollView final : public Copyable<PagedScrollView, ScrollRect> {
 public:
  PagedScrollView() {
    vertical = false;
    inertia = false;
    movementType = MovementType::Elastic;
  }

  float snapDuration = 0.25f;     // unscaled seconds
  float flickSpeed = 0.5f;        // pages per second that count as a flick
  UiEvent<float> onSlide;
  UiEvent<int> onSnapped;

  int pageCount() const;
  int currentPage() const { return page_; }
  float pagePosition();
  // Animates to the page (clamped); JumpToPage goes at once.
  void ScrollToPage(int page);
  void JumpToPage(int page);
  bool snapping() const { return snapping_; }

  void LateUpdate() override;
  bool lateUpdateWasIdle() const override { return !snapped_ && ScrollRect::lateUpdateWasIdle(); }
  void OnBeginDrag(PointerEventData& data) override;

 protected:
  void OnDragEnded() override;
  void OnPositionChanged() override;

 private:
  void SetPagePosition(float pages);
  int page_ = 0;
  bool snapping_ = false;
  bool snapped_ = true;  // the latest LateUpdate moved towards a page
  float snapFrom_ = 0.f, snapTo_ = 0.f, snapTime_ = 0.f;
  float dragStartPages_ = 0.f;
  double dragStartTime_ = 0.0;
};

}  // namespace engine
