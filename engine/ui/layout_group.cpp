/*
 * Measures and places the children of a rect transform as a row, a column or a grid. Both paths
 * first refill children_ through CollectChildren, so its contents hold only for the call that
 * filled it. The placing path then works out a position and size per axis and writes them with
 * SetChildAlongAxis. The row and column group also leaves the sizes it read, with a stamp, in each
 * child's walk record, and ChildReadChanged later compares these with fresh sizes to tell whether
 * a child has changed since.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Inactive children and children without a rect transform are left out. An ignoring part counts
// only while its component is active and enabled, the same test as LayoutUtility::IgnoresLayout,
// so the two must change together or ChildReadChanged would disagree with what was placed.
void LayoutGroup::CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const {
  out.clear();
  for (const Transform* t : self.transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeSelf()) continue;
    // One pass over the child's components finds its rect transform and any part that
    // asks to be left alone (what GetComponent and IgnoresLayout would answer).
    RectTransform* rt = nullptr;
    bool ignored = false;
    for (const auto& c : go.components()) {
      UiPart* part = c->uiPart();
      if (!part) continue;
      // The first rect transform is kept, but the scan goes on because an ignoring part may come
      // after it.
      if (!rt && part->uiPartKind() == UiPartKind::RectTransform) rt = static_cast<RectTransform*>(part);
      if (part->ignoresLayout() && c->isActiveAndEnabled()) {
        ignored = true;
        break;
      }
    }
    if (!rt || ignored) continue;
    out.push_back(rt);
  }
}

// Both anchors collapse onto the parent's left or top edge, so sizeDelta becomes the actual size
// and a stretched child stops stretching. The y axis points up while pos counts down from the top,
// hence the minus signs: pos 10, size 40 and pivot.y 0.5 give -10 - 20 = -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (axis == 0) {
    child.anchorMin.x = child.anchorMax.x = 0.f;
    child.sizeDelta.x = size;
    child.anchoredPosition.x = pos + size * child.pivot.x;
  } else {
    child.anchorMin.y = child.anchorMax.y = 1.f;
    child.sizeDelta.y = size;
    child.anchoredPosition.y = -pos - size * (1.f - child.pivot.y);
  }
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos) {
  // The size is read before the anchors collapse, so a stretched child keeps its present size. The
  // comparisons act as 0 or 1 and pick the axis.
  const float size = child.rect().size().x * (axis == 0) + child.rect().size().y * (axis == 1);
  SetChildAlongAxis(child, axis, pos, size);
}

// ---- Horizontal and vertical ----------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
  float min = 0.f, pref = 0.f;
  Totals(axis, min, pref);
  return preferred ? pref : min;
}

// Along the group's direction the children's sizes add up; across it the largest counts. A row
// with preferred widths 30 and 50, spacing 10 and padding 5 on both sides prefers 30 + 50 + 10 +
// 10 = 100. A detached group answers zero for both totals.
void HorizontalOrVerticalLayoutGroup::Totals(int axis, float& min, float& preferred) const {
  min = preferred = 0.f;
  if (!attached()) return;
  auto self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*>& kids = children_;
  CollectChildren(*self, kids);
  // True when the axis is the one the children follow each other on: x for a row, y for a column.
  const bool along = (axis == 1) == vertical_;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float total = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
  float extentMin = 0.f, extentPref = 0.f;
  for (RectTransform* c : kids) {
    float sMin = 0.f, sPref = 0.f;
    if (control) {
      const LayoutSizes s = LayoutUtility::GetSizes(*c, axis);
      sMin = s.min;
      sPref = s.preferred;
    } else {
      sMin = sPref = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
    }
    if (along) {
      extentMin += sMin;
      extentPref += sPref;
    } else {
      extentMin = std::max(extentMin, sMin);
      extentPref = std::max(extentPref, sPref);
    }
  }
  // Gaps lie only between children. The size check also keeps the unsigned kids.size() - 1 from
  // wrapping around when there are none.
  if (along && kids.size() > 1) {
    const float gaps = spacing * static_cast<float>(kids.size() - 1);
    extentMin += gaps;
    extentPref += gaps;
  }
  min = total + extentMin;
  preferred = total + extentPref;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::layoutSizes(int axis) const {
  LayoutSizes s;
  // One pass fills both totals, where minWidth and preferredWidth would each walk the children.
  Totals(axis, s.min, s.preferred);
  s.flexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  if (axis == 0 ? childControlWidth : childControlHeight) return LayoutUtility::GetSizes(child, axis);
  const float s = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
  // A child whose size is not controlled counts as it stands, with no flexible share of its own.
  return {s, s, 0.f};
}

// A child counts as placed before only if this group read it in its latest LayoutChildren call;
// one skipped then still carries an older stamp. Joining or leaving the layout is a change in
// itself, and for a child that stays, any differing size on either axis is.
bool HorizontalOrVerticalLayoutGroup::ChildReadChanged(const RectTransform& child) const {
  const UiWalkRecord& record = child.walkRecord();
  const bool wasPlaced = record.readBy == this && record.readStamp == layoutStamp_;
  const bool placed = child.gameObject().activeSelf() && !LayoutUtility::IgnoresLayout(child);
  if (wasPlaced != placed) return true;
  if (!placed) return false;
  for (int axis = 0; axis < 2; ++axis) {
    const LayoutSizes now = ChildSizes(child, axis), then = record.read[axis];
    if (now.min != then.min || now.preferred != then.preferred || now.flexible != then.flexible) return true;
  }
  return false;
}

void HorizontalOrVerticalLayoutGroup::LayoutChildren(RectTransform& self, const Rect& rect) {
  // Raised before the early return, so that records from earlier calls go stale even when no child
  // is left to place.
  ++layoutStamp_;
  std::vector<RectTransform*>& kids = children_;
  CollectChildren(self, kids);
  if (kids.empty()) return;
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  const Vector2 align = AnchorFraction(childAlignment);
  // Width comes first: the second round asks for heights after the new widths are written, which
  // wrapped text depends on.
  for (int axis = 0; axis < 2; ++axis) {
    const bool along = (axis == 1) == vertical_;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float size = axis == 0 ? rect.width : rect.height;
    const float padStart = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    // 0 puts the content at the left or top, 1 at the right or bottom.
    const float alignment = axis == 0 ? align.x : 1.f - align.y;
    // Each child's sizes along this axis, asked once: placing a child changes no sibling's
    // sizes, but it may change its own along the other axis (a label's wrapped height).
    sizes_.resize(kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
      sizes_[i] = ChildSizes(*kids[i], axis);
      UiWalkRecord& record = kids[i]->walkRecord();
      record.readBy = this;
      record.readStamp = layoutStamp_;
      record.read[axis] = sizes_[i];
    }
    if (!along) {
      for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        float s = sizes_[i].preferred;
        // Across the group a controlled child fills the inner space if expanded, though never
        // below its minimum, and otherwise takes its preferred size capped at that space. With
        // inner 200 and preferred 80 that is 200 or 80; a flexible size above zero brings the 80
        // up to 200 as well.
        if (control) s = expand ? std::max(inner, sizes_[i].min) : std::min(s, inner);
        if (control && !expand && sizes_[i].flexible > 0.f) s = std::max(s, inner);
        const float pos = padStart + (inner - s) * alignment;
        SetChildAlongAxis(*c, axis, pos, s);
      }
      continue;
    }
    float preferredTotal = 0.f, flexibleTotal = 0.f;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      preferredTotal += sizes_[i].preferred;
      float flex = control ? sizes_[i].flexible : 0.f;
      // Force expand gives each child a weight of at least 1, so children without flexible size
      // share equally. The placing loop below must compute the same weights, or the slots would
      // not add up to the space.
      if (expand) flex = std::max(flex, 1.f);
      flexibleTotal += flex;
    }
    const float gaps = spacing * static_cast<float>(kids.size() - 1);
    // With inner 300, preferred sizes 80 and 100 and spacing 20, leftover is 100. Weights 1 and 3
    // turn the slots into 105 and 175, and with the gap they fill 300 exactly. When leftover is
    // negative the slots stay at the preferred sizes and run past the end.
    const float leftover = inner - preferredTotal - gaps;
    float pos = padStart;
    // The row moves as a whole only if no child takes up the leftover; otherwise the slots already
    // use it.
    if (leftover > 0.f && (flexibleTotal == 0.f)) pos += leftover * alignment;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      RectTransform* c = kids[i];
      const float s = sizes_[i].preferred;
      float flex = control ? sizes_[i].flexible : 0.f;
      if (expand) flex = std::max(flex, 1.f);
      float slot = s;
      if (leftover > 0.f && flexibleTotal > 0.f) slot += leftover * flex / flexibleTotal;
      if (control) {
        SetChildAlongAxis(*c, axis, pos, slot);
      } else {
        // A fixed-size child sits in its slot by the alignment.
        SetChildAlongAxis(*c, axis, pos + (slot - s) * alignment, s);
      }
      pos += slot + spacing;
    }
  }
}

// ---- Grid --------------------------------------------------------------------------------

void GridLayoutGroup::CellCounts(const Rect& rect, int count, int& columns, int& rows) const {
  // At least 1, since it is a divisor below.
  const int n = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = n;
    // Rounds up, so a partly filled row counts: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = (count + n - 1) / n;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = n;
    columns = (count + n - 1) / n;
  } else {
    // One extra spacing is added because k columns have only k - 1 gaps. Width 320 without
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the small term added below
    // keeps rounding error from losing a column that just fits.
    const float inner = rect.width - static_cast<float>(padding.horizontal()) + spacing.x;
    columns = std::max(1, static_cast<int>(std::floor((inner + 0.001f) / (cellSize.x + spacing.x))));
    rows = (count + columns - 1) / columns;
  }
  // No more columns than children, and at least one of each even for an empty grid.
  columns = std::max(1, std::min(columns, std::max(1, count)));
  rows = std::max(1, rows);
}

float GridLayoutGroup::preferredWidth() const {
  if (!attached()) return 0.f;
  auto self = GetComponent<RectTransform>();
  CollectChildren(*self, children_);
  const int count = static_cast<int>(children_.size());
  int columns = 0, rows = 0;
  CellCounts(self->rect(), count, columns, rows);
  // A flexible grid prefers a roughly square shape, whatever its current width: 7 children ask for
  // 3 columns.
  if (constraint == Constraint::Flexible) columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
  return static_cast<float>(padding.horizontal()) + cellSize.x * static_cast<float>(columns) +
         spacing.x * static_cast<float>(columns - 1);
}

// A flexible grid's row count follows from its current width, so the width must be set before this
// answer is of use.
float GridLayoutGroup::preferredHeight() const {
  if (!attached()) return 0.f;
  auto self = GetComponent<RectTransform>();
  CollectChildren(*self, children_);
  const int count = static_cast<int>(children_.size());
  int columns = 0, rows = 0;
  CellCounts(self->rect(), count, columns, rows);
  return static_cast<float>(padding.vertical()) + cellSize.y * static_cast<float>(rows) +
         spacing.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::LayoutChildren(RectTransform& self, const Rect& rect) {
  CollectChildren(self, children_);
  const int count = static_cast<int>(children_.size());
  if (count == 0) return;
  int columns = 0, rows = 0;
  CellCounts(rect, count, columns, rows);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  const int along = startAxis == Axis::Horizontal ? columns : rows;
  // Counts the columns that really get a child, so alignment works on the visible block. Four
  // children with 3 fixed columns have 2 rows; filled column by column they take only (4 + 1) / 2
  // = 2 columns.
  const int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, count) : (count + rows - 1) / rows;
  const int usedRows = startAxis == Axis::Horizontal ? (count + columns - 1) / columns : std::min(rows, count);
  const float contentW = cellSize.x * usedColumns + spacing.x * (usedColumns - 1);
  const float contentH = cellSize.y * usedRows + spacing.y * (usedRows - 1);
  const Vector2 align = AnchorFraction(childAlignment);
  const float startX = padding.left + (rect.width - padding.horizontal() - contentW) * align.x;
  const float startY = padding.top + (rect.height - padding.vertical() - contentH) * (1.f - align.y);
  for (int i = 0; i < count; ++i) {
    int col = startAxis == Axis::Horizontal ? i % along : i / along;
    int row = startAxis == Axis::Horizontal ? i / along : i % along;
    // Mirrors within the used cells, so the block stays where it is and only the order inside it
    // flips.
    if (fromRight) col = usedColumns - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    SetChildAlongAxis(*children_[static_cast<std::size_t>(i)], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x);
    SetChildAlongAxis(*children_[static_cast<std::size_t>(i)], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
  }
}

}  // namespace engine
