#pragma once
// The placement of a UI object inside its parent's rectangle. The rectangle's corners
// follow two anchor points given as fractions of the parent's rectangle (equal anchors:
// a fixed-size box; apart: it stretches with the parent), widened by sizeDelta; the pivot
// (0..1 across the rectangle) sits at the anchors' reference point plus anchoredPosition.
//
// The object's Transform stays the truth for position: the rect transform writes its
// local position from these fields (Apply, which every query and the canvas's frame
// update call), and a local position moved from outside (a tween of the transform) is
// taken back into anchoredPosition.
#include <array>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_part.h"
#include "engine/ui/ui_walk_record.h"

namespace engine {

class RectTransform final : public Copyable<RectTransform>, public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::RectTransform; }
  UiPart* uiPart() override { return this; }

  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  enum class Edge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.f, 100.f};

  // The rectangle in local units, around the pivot at (0, 0).
  Rect rect() const;
  // The parent's rectangle (zero-sized at the origin without a parent rect transform).
  Rect parentRect() const;
  // Writes the local position of this object and its rect-transform ancestors.
  void Apply();

  // Corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners();
  Vector3 worldCenter();

  // Edges relative to the anchors (offsetMin bottom-left, offsetMax top-right).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Fills the parent exactly (anchors at its corners, no offsets).
  void Stretch();
  // Resizes along an axis without moving the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins to one parent edge at inset with that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // The size of the rectangle (rect().size()).
  Vector2 size() const { return rect().size(); }

  // The rect transform of the parent object, or null.
  RectTransform* parentRectTransform() const;

  // For the canvas's walk, which hands each level its parent's rectangle: writes the local
  // position from parentRect and answers the own rectangle.
  Rect ApplyWithParent(const Rect& parentRect);

  // What the latest UI walk and the parent's layout group left here (UiWorld, layout groups).
  UiWalkRecord& walkRecord() { return walk_; }
  const UiWalkRecord& walkRecord() const { return walk_; }

 private:
  UiWalkRecord walk_;
  Vector2 lastWritten_;
  bool written_ = false;
};

// The rect transform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace engine
