/*
 * Moves a scroll view's content page by page and reports where it stands. Update watches the
 * press; on release SnapOnDragEnd picks a page for ScrollToPage, whose Snap coroutine eases the
 * content there and dispatches SnappedToPage. Positions are normalised: the content is _numPages
 * viewports wide, so 0 to 1 spans _numPages - 1 page steps. _currentPageIndexSignal carries the
 * same position counted in pages.
 */
#include "shell/paging/pagination.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"

float Pagination::NormalizedPosition() const {
  return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.f;
}

void Pagination::SetNormalizedPosition(float x) {
  if (scrollRect) scrollRect->SetNormalizedPosition({x, 0.f});
}

void Pagination::AddPage(engine::RectTransform& pageTransform) {
  ++_numPages;
  // The count taken as a page number wraps to slot 0; PagedSceneRoot gives the final slots in
  // RepositonPages once its pages are added.
  CalculatePagePostion(pageTransform, _numPages);
}

void Pagination::ResizeContent() {
  if (!scrollRect || !scrollRect->content) return;
  auto viewport = scrollRect->viewport ? scrollRect->viewport : scrollRect->GetComponent<engine::RectTransform>();
  if (!viewport) return;
  scrollRect->content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                 viewport->size().x * static_cast<float>(_numPages));
}

void Pagination::CalculatePagePostion(engine::RectTransform& pageTransform, int pageNumber) {
  ResizeContent();
  if (_numPages <= 0) return;
  engine::Vector2 viewportSize;
  if (scrollRect) {
    auto viewport = scrollRect->viewport ? scrollRect->viewport : scrollRect->GetComponent<engine::RectTransform>();
    if (viewport) viewportSize = viewport->size();
  }
  // Slots are centred on the content: with three pages, 0, 1 and 2 become -1, 0 and 1 viewport
  // widths.
  const float slot = static_cast<float>(pageNumber % _numPages) - static_cast<float>(_numPages - 1) * 0.5f;
  pageTransform.anchoredPosition = {viewportSize.x * slot, 0.f};
  pageTransform.sizeDelta = viewportSize;
  _currentPageIndexSignal.Dispatch(static_cast<float>(GetCurrentPage()));
}

int Pagination::PositionToPage(float position) const {
  if (_numPages <= 0) return 0;
  // With three pages, 0.6 gives 1.2 and so page 1.
  const int page = static_cast<int>(std::nearbyint(static_cast<float>(_numPages - 1) * position));
  return std::clamp(page, 0, _numPages - 1);
}

int Pagination::GetCurrentPage() { return PositionToPage(NormalizedPosition()); }

float Pagination::CalculateTargetPosition(int page) const {
  if (_numPages <= 1) return 0.f;
  return std::clamp(static_cast<float>(page) / static_cast<float>(_numPages - 1), 0.f, 1.f);
}

void Pagination::Update() {
  // A press anywhere on the screen counts, not just one over the scroll view.
  const bool pressed = engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0);
  if (pressed) {
    if (!_isDragging) {
      _dragStartTime = engine::Time::time();
      _dragStartNormalizedPosition = NormalizedPosition();
      _dragStartPage = GetCurrentPage();
    }
    _isDragging = true;
  } else if (_isDragging) {
    _isDragging = false;
    if (!isSnapping()) SnapOnDragEnd();
  }
  const float pos = NormalizedPosition() * static_cast<float>(_numPages - 1);
  if (pos != _oldPos) {
    _oldPos = pos;
    _currentPageIndexSignal.Dispatch(pos);
  }
}

void Pagination::SnapOnDragEnd() {
  if (_numPages <= 0) return;
  // A press and release within one frame's time has no speed: it snaps to the nearest page.
  const float dt = engine::Time::time() - _dragStartTime;
  const float velocity = dt > 0.f ? (NormalizedPosition() - _dragStartNormalizedPosition) / dt : 0.f;
  int target = GetCurrentPage();
  // The limit is a fifth of 1 / _numPages per second, 1/15 with three pages. A faster release
  // moves one page from where the drag began, however far the content went.
  if (std::abs(velocity) > (1.f / static_cast<float>(_numPages)) / 5.f) target = _dragStartPage + (velocity > 0 ? 1 : -1);
  ScrollToPage(target, 0.f);
}

std::shared_ptr<engine::RoutineHandle> Pagination::ScrollToPage(int targetPage, float snapTimeOverride) {
  if (_numPages <= 0) return nullptr;
  // Adding _numPages keeps the endless remainder from going negative: with three pages, -1 becomes
  // 2.
  const int target = IsEndless ? ((targetPage % _numPages) + _numPages) % _numPages
                               : std::clamp(targetPage, 0, _numPages - 1);
  if (_snapRoutine) StopCoroutine(_snapRoutine);
  _currentTargetPage = target;
  _snapRoutine = StartCoroutine(Snap(target, snapTimeOverride));
  return _snapRoutine;
}

void Pagination::ScrollToPageNoAnimation(int targetPage) {
  SetNormalizedPosition(CalculateTargetPosition(targetPage));
  // The position is clamped but the page number is passed on as given, so the caller has to name
  // an existing page.
  _currentTargetPage = targetPage;
  SnappedToPage.Dispatch(targetPage);
}

engine::Coroutine Pagination::Snap(int target, float snapTimeOverride) {
  const float origin = NormalizedPosition();
  const float destination = CalculateTargetPosition(target);
  const float snapTime = snapTimeOverride > 0.f ? snapTimeOverride : DEFAULT_SNAP_TIME;
  float elapsed = 0.f;
  while (true) {
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(elapsed / snapTime, 0.f, 1.f);
    const float s = 3.f * t * t - 2.f * t * t * t;
    SetNormalizedPosition(origin + (destination - origin) * s);
    if (elapsed >= snapTime) break;
    co_yield nullptr;
  }
  if (IsEndless) {
    const float middle = CalculateTargetPosition(1);
    // The content returns to the middle before SnappedToPage is dispatched, whose listener in
    // PagedSceneRoot rotates the pages to match.
    SetNormalizedPosition(middle);
    // Recording the middle position here keeps the next Update from reporting it a second time.
    _oldPos = middle * static_cast<float>(_numPages - 1);
    _currentPageIndexSignal.Dispatch(1.f);
  }
  SnappedToPage.Dispatch(target);
  // A snap can finish in the step that runs inside StartCoroutine; without this yield it would
  // clear the handle before ScrollToPage stores it.
  co_yield nullptr;
  _snapRoutine = nullptr;
}
