#pragma once
// Swipe paging beside a horizontal scroll view: pages one viewport wide side by side, the
// finger followed, a flick (or the nearest page after a slow drag) snapped to with a
// 0.25 s smoothstep, and the fractional page position reported while the content moves.
// In endless mode the carousel returns to its middle slot after every snap.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/signals/signal.h"

class Pagination : public engine::Component {
 public:
  static constexpr float DEFAULT_SNAP_TIME = 0.25f;

  engine::Ref<engine::ScrollRect> scrollRect;
  Signal<int> SnappedToPage;
  bool IsEndless = false;

  Signal<float>& CurrentPageIndexSignal() { return _currentPageIndexSignal; }
  int NumPages() const { return _numPages; }

  void AddPage(engine::RectTransform& pageTransform);
  void CalculatePagePostion(engine::RectTransform& pageTransform, int pageNumber);
  void ResizeContent();
  int GetCurrentPage();
  int PositionToPage(float position) const;
  float CalculateTargetPosition(int page) const;
  // Null with no pages.
  std::shared_ptr<engine::RoutineHandle> ScrollToPage(int targetPage, float snapTimeOverride);
  void ScrollToPageNoAnimation(int targetPage);
  void ScrollToCurrentPageNoAnimation() { ScrollToPageNoAnimation(_currentTargetPage); }
  bool isDragging() const { return _isDragging; }
  bool isSnapping() const { return _snapRoutine && _snapRoutine->IsRunning(); }

  void Update() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("scrollRect", scrollRect); }

 private:
  float NormalizedPosition() const;
  void SetNormalizedPosition(float x);
  void SnapOnDragEnd();
  engine::Coroutine Snap(int target, float snapTimeOverride);

  Signal<float> _currentPageIndexSignal;
  int _numPages = 0;
  std::shared_ptr<engine::RoutineHandle> _snapRoutine;
  int _currentTargetPage = 0;
  bool _isDragging = false;
  float _dragStartTime = 0.f;
  float _dragStartNormalizedPosition = 0.f;
  int _dragStartPage = 0;
  float _oldPos = 0.f;
};
