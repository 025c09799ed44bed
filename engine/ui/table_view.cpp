/*
 * Maps a scroll position to the rows in view and keeps cells for those rows only. ReloadData turns
 * the row heights into running edges in tops_, sizes the content and forces a Refresh; LateUpdate
 * then calls Refresh each frame, which does nothing until the position or viewport height changes.
 * Cells move between shown_ and free_: Release parks them, and GetReusableCell hands them back to
 * the data source. Changed row counts or heights take effect only through ReloadData.
 */
#include "engine/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

ScrollRect* TableView::Scroll() const {
  if (auto* s = scrollRect.Get()) return s;
  return attached() ? GetComponent<ScrollRect>().Get() : nullptr;
}

float TableView::ViewportHeight() const {
  ScrollRect* s = Scroll();
  return s ? s->viewBounds().height : 0.f;
}

float TableView::scrollableHeight() const { return std::max(0.f, contentHeight() - ViewportHeight()); }

float TableView::scrollY() const {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  return content ? content->anchoredPosition.y : 0.f;
}

void TableView::SetScrollY(float y) {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  // A NaN would pass through the clamp and spoil the position, so values that are not finite are
  // ignored.
  if (!content || !std::isfinite(y)) return;
  content->anchoredPosition.y = std::clamp(y, 0.f, scrollableHeight());
  // Stops the scroll view's own motion, which could otherwise carry the content away from the
  // position just set.
  s->StopMovement();
  Refresh(false);
}

float TableView::GetScrollYForRow(int row, bool above) const {
  const int n = rowCount();
  if (n == 0) return 0.f;
  row = std::clamp(row, 0, n - 1);
  // With rows 50 high and a viewport of 200, row 10 gives 500 for its top, or 550 - 200 = 350 for
  // its bottom. Row 1 by its bottom gives -100, which clamps to 0.
  const float y = above ? tops_[static_cast<std::size_t>(row)] : tops_[static_cast<std::size_t>(row) + 1] - ViewportHeight();
  return std::clamp(y, 0.f, scrollableHeight());
}

TableViewCell* TableView::GetReusableCell(const std::string& reuseIdentifier) {
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    TableViewCell* cell = it->Get();
    if (!cell || cell->reuseIdentifier != reuseIdentifier) continue;
    // Erasing invalidates the iterator, which is fine because the loop is left at once; cell was
    // read beforehand.
    free_.erase(it);
    cell->gameObject().SetActive(true);
    return cell;
  }
  return nullptr;
}

TableViewCell* TableView::GetCellAtRow(int row) const {
  for (const auto& c : shown_)
    if (c && c->row_ == row) return c.Get();
  return nullptr;
}

void TableView::Release(TableViewCell& cell) {
  cell.row_ = -1;
  cell.gameObject().SetActive(false);
  free_.emplace_back(&cell);
}

void TableView::Place(TableViewCell& cell, int row) {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return;
  if (cell.gameObject().parent() != &content->gameObject()) cell.gameObject().SetParent(&content->gameObject(), false);
  RectTransform& rt = RectOf(cell.gameObject());
  rt.anchorMin = {0.f, 1.f};
  rt.anchorMax = {1.f, 1.f};
  rt.pivot = {0.5f, 1.f};
  rt.sizeDelta = {0.f, tops_[static_cast<std::size_t>(row) + 1] - tops_[static_cast<std::size_t>(row)]};
  // Anchors and pivot sit at the content's top, so rows further down have a more negative y: row 2
  // of 50 high rows lies at -100.
  rt.anchoredPosition = {0.f, -tops_[static_cast<std::size_t>(row)]};
  cell.row_ = row;
}

void TableView::ReloadData() {
  for (auto& c : shown_)
    if (c) Release(*c);
  shown_.clear();
  tops_.clear();
  const int n = dataSource ? std::max(0, dataSource->GetNumberOfRowsForTableView(*this)) : 0;
  // n rows have n + 1 edges, the last being the total height.
  tops_.reserve(static_cast<std::size_t>(n) + 1);
  float y = 0.f;
  tops_.push_back(0.f);
  for (int r = 0; r < n; ++r) {
    // A negative height counts as 0, which keeps tops_ ascending as the binary searches in Refresh
    // require.
    y += std::max(0.f, dataSource->GetHeightForRowInTableView(*this, r));
    tops_.push_back(y);
  }
  if (ScrollRect* s = Scroll())
    if (RectTransform* content = s->content.Get()) {
      content->anchorMin = {0.f, 1.f};
      content->anchorMax = {1.f, 1.f};
      content->pivot = {0.5f, 1.f};
      content->sizeDelta = {0.f, y};
      // Keeps the reader's place unless the table became shorter. tops_ must be complete by now,
      // because scrollableHeight reads its last entry.
      content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, 0.f, scrollableHeight());
    }
  visible_ = {};
  Refresh(true);
}

void TableView::Refresh(bool force) {
  const float top = scrollY();
  const float height = ViewportHeight();
  if (!force && top == lastScrollY_ && height == lastViewport_) return;
  lastScrollY_ = top;
  lastViewport_ = height;
  const int n = rowCount();
  Range want;
  if (n > 0 && dataSource) {
    // The first row whose bottom is below the viewport's top, the last whose top is above its bottom.
    const auto first = std::upper_bound(tops_.begin() + 1, tops_.end(), top) - (tops_.begin() + 1);
    // With four rows of 50, top 60 and height 80, first is row 1 (its bottom, 100, is past 60) and
    // last is row 2 (its top, 100, is before 140). A row that merely touches an edge is left out.
    const auto last = std::lower_bound(tops_.begin(), tops_.end() - 1, top + height) - tops_.begin() - 1;
    const int from = std::clamp(static_cast<int>(first) - extraRows, 0, n - 1);
    const int to = std::clamp(static_cast<int>(last) + extraRows, from, n - 1);
    want = {from, to - from + 1};
  }
  // Rows that left the range give their cells back first, so the new rows can reuse them.
  for (std::size_t i = 0; i < shown_.size();) {
    TableViewCell* cell = shown_[i].Get();
    if (cell && cell->row_ >= want.from && cell->row_ <= want.last() && want.count > 0) {
      ++i;
      continue;
    }
    if (cell) Release(*cell);
    // The next entry slides into slot i, so i is not advanced.
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (int r = want.from; r < want.from + want.count; ++r) {
    if (GetCellAtRow(r)) continue;
    TableViewCell* cell = dataSource->GetCellForRowInTableView(*this, r);
    if (!cell) continue;
    // The source may return a free cell without going through GetReusableCell; left in free_, it
    // could be given to a second row while shown.
    std::erase_if(free_, [cell](const Ref<TableViewCell>& f) { return f.Get() == cell; });
    if (!cell->gameObject().activeSelf()) cell->gameObject().SetActive(true);
    Place(*cell, r);
    shown_.emplace_back(cell);
    onCellBecameVisible.Invoke(r, *cell);
  }
  visible_ = want;
}

void TableView::LateUpdate() { Refresh(false); }

}  // namespace engine
