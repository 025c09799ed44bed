/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a local position.
 * Sizes are computed afresh up the chain of parents on each query, while positions are written
 * only by ApplyWithParent, reached through Apply or called directly with a known parent rectangle.
 * lastWritten_ links the two directions: a local position that differs from it was moved from
 * outside.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The anchors' share of the parent plus sizeDelta: parent width 200, anchors 0.25 and 0.75 and a
// delta of 10 give 110.
Vector2 SizeIn(const RectTransform& rt, const Rect& parent) {
  return Mul(parent.size(), rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  if (!attached()) return nullptr;
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}

Rect RectTransform::parentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Vector2 size = SizeIn(*this, parentRect());
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Only x and y are written; z stays as it is. On the first call nothing has been written yet, so
// the transform's earlier x and y are replaced, not taken over.
Rect RectTransform::ApplyWithParent(const Rect& parent) {
  Vector3& local = transform().localPosition;
  // A position moved from outside since the last write becomes anchoredPosition.
  if (written_ && (local.x != lastWritten_.x || local.y != lastWritten_.y))
    anchoredPosition += Vector2{local.x, local.y} - lastWritten_;
  const Vector2 refMin = parent.min() + Mul(parent.size(), anchorMin);
  const Vector2 refMax = parent.min() + Mul(parent.size(), anchorMax);
  // For a parent from -100 to 100, anchors 0 and 1, pivot 0.5 and anchoredPosition 10, x is -100 +
  // 100 + 10 = 10.
  const Vector2 at = refMin + Mul(refMax - refMin, pivot) + anchoredPosition;
  local.x = at.x;
  local.y = at.y;
  // Must match what was just written, or the next call would take this write for an outside move.
  lastWritten_ = at;
  written_ = true;
  const Vector2 size = SizeIn(*this, parent);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
  if (!attached()) return;
  RectTransform* parent = parentRectTransform();
  Rect parentArea;
  if (parent) {
    // Ancestors go first, as world positions depend on theirs.
    parent->Apply();
    parentArea = parent->rect();
  } else if (auto canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
    canvas->UpdateRootPlacement();  // a root canvas covers the screen
  }
  ApplyWithParent(parentArea);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.f}, Vector3{r.xMin(), r.yMax(), 0.f}, Vector3{r.xMax(), r.yMax(), 0.f},
          Vector3{r.xMax(), r.yMin(), 0.f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  Apply();
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = transform().TransformPoint(c);
  return corners;
}

Vector3 RectTransform::worldCenter() {
  Apply();
  const Vector2 c = rect().center();
  return transform().TransformPoint({c.x, c.y, 0.f});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + Mul(sizeDelta, Vector2::one() - pivot); }

// Moves the bottom-left corner and keeps the top-right: an offset of 10 with pivot 0.5 shrinks the
// size by 10 and shifts the position by 5.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Mul(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Mul(offset, pivot);
}

void RectTransform::Stretch() {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  anchoredPosition = {};
  sizeDelta = {};
}

// Solves SizeIn for sizeDelta: size 150 in a parent of 200 with anchors 0 and 1 gives -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = parentRect().size();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1.f : 0.f;
  float& aMin = horizontal ? anchorMin.x : anchorMin.y;
  float& aMax = horizontal ? anchorMax.x : anchorMax.y;
  aMin = aMax = anchor;
  (horizontal ? sizeDelta.x : sizeDelta.y) = size;
  // The pivot lies inside the edge, so right and top offsets are negative: inset 10, size 40 and
  // pivot 0.5 give -30 from the right.
  const float p = horizontal ? pivot.x : pivot.y;
  (horizontal ? anchoredPosition.x : anchoredPosition.y) = fromEnd ? -inset - size * (1.f - p) : inset + size * p;
}

RectTransform& RectOf(GameObject& object) {
  if (auto found = object.GetComponent<RectTransform>()) return *found;
  return *object.AddComponent<RectTransform>();
}

}  // namespace engine
