#pragma once
// Layout groups place their active children (except those with an ignoring LayoutElement)
// inside their rectangle less padding, every frame during the canvas's walk. The
// horizontal and vertical groups put them in a row or a column with spacing between;
// with childControl on an axis they size children to their preferred size (sharing what is
// left by flexible size, or equally with childForceExpand), otherwise they keep the
// children's sizes. childAlignment places the row or column in the space left over.
// The grid puts cellSize cells in rows (or columns) from startCorner.
#include <cstdint>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_types.h"

namespace engine {

class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  int layoutPriority() const override { return 0; }
  const ILayoutElement* layoutElement() const override { return this; }

 protected:
  // The children the group places, in hierarchy order.
  void CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const;
  // Puts a child's edge at pos from the parent's left (axis 0) or top (axis 1), size long.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos);
  mutable std::vector<RectTransform*> children_;  // reused each frame
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void LayoutChildren(RectTransform& self, const Rect& rect) override;
  float minWidth() const override { return Total(0, false); }
  float preferredWidth() const override { return Total(0, true); }
  float minHeight() const override { return Total(1, false); }
  float preferredHeight() const override { return Total(1, true); }
  LayoutSizes layoutSizes(int axis) const override;
  bool ChildReadChanged(const RectTransform& child) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  float Total(int axis, bool preferred) const;
  // Min and preferred totals along an axis from one pass over the children.
  void Totals(int axis, float& min, float& preferred) const;
  // What LayoutChildren reads of a child along an axis.
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  bool vertical_;
  std::uint64_t layoutStamp_ = 0;  // LayoutChildren calls so far; children keep the one that read them
  std::vector<LayoutSizes> sizes_;  // the children's sizes along the axis being laid out
};

class HorizontalLayoutGroup final : public Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  HorizontalLayoutGroup() : Copyable(false) {}
};

class VerticalLayoutGroup final : public Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() : Copyable(true) {}
};

class GridLayoutGroup final : public Copyable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void LayoutChildren(RectTransform& self, const Rect& rect) override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void CellCounts(const Rect& rect, int count, int& columns, int& rows) const;
};

}  // namespace engine
