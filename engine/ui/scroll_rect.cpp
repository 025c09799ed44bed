/*
 * Scrolls by changing the content's anchored position, and keeps cached boxes of viewport and
 * content, both in the viewport's local units, from which edge corrections, normalized positions
 * and handle sizes are worked out. Drag and wheel handlers move the content at once; LateUpdate
 * then adds glide and spring-back, measures the drag's speed, and reports if a box or the position
 * differs from the last report. Moving the content refreshes the cached boxes, so later steps see
 * its new place. Scrollbars are updated without notification, or their listeners would drive the
 * view in turn.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/screen_point.h"

namespace engine {

namespace {

// Gives the visible stretch for a pull past the edge, with the pull's sign. It grows ever more
// slowly and stays below viewSize: a pull of 100 in a view of 400 shows 1 - 1 / 1.1375 of 400,
// about 48.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0.f ? -1.f : 1.f);
}

// Critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor lets an elasticity of 0 through without a division by zero. dt must be above 0 as
  // well, because the snap below divides by it; LateUpdate checks that before calling.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step has reached or passed the target from the side it started on. The value
  // then lands on the target and the speed becomes 0, so there is no swing back.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    speed = (out - target) / dt;
  }
  return out;
}

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform& ScrollRect::viewRect() {
  if (auto* v = viewport.Get()) return *v;
  return RectOf(gameObject());
}

void ScrollRect::OnEnable() {
  if (auto* bar = horizontalScrollbar.Get())
    hScroll_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
  if (auto* bar = verticalScrollbar.Get())
    vScroll_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); });
  UpdateBounds();
  // Taking the starting state as already reported keeps the first LateUpdate from announcing a
  // change that did not happen, and gives the drag speed a real position to measure from.
  prevView_ = view_;
  prevContent_ = content_;
  if (auto* c = content.Get()) prevPosition_ = c->anchoredPosition;
  UpdateScrollbars({});
}

void ScrollRect::UpdateBounds() {
  RectTransform& view = viewRect();
  view.Apply();
  view_ = view.rect();
  RectTransform* c = content.Get();
  if (!c) {
    content_ = {};
    return;
  }
  // Going through world space takes in the content's own scale and nesting; for turned content the
  // result is the box around its corners.
  auto corners = c->GetWorldCorners();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vector3& w : corners) {
    const Vector3 p = view.transform().InverseTransformPoint(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Rect box = Rect::MinMaxRect(x0, y0, x1, y1);
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  for (int axis = 0; axis < 2; ++axis) {
    const float viewSize = axis == 0 ? view_.width : view_.height;
    const float size = axis == 0 ? box.width : box.height;
    if (size >= viewSize) continue;
    const float excess = viewSize - size;
    // With a view 400 high, content 300 high and pivot y 1, the box drops by 100 and its top stays
    // at the content's top. Without this padding, short content would have no single resting
    // place.
    const float pivot = axis == 0 ? c->pivot.x : c->pivot.y;
    if (axis == 0) {
      box.x -= excess * pivot;
      box.width = viewSize;
    } else {
      box.y -= excess * pivot;
      box.height = viewSize;
    }
  }
  content_ = box;
}

Rect ScrollRect::viewBounds() {
  UpdateBounds();
  return view_;
}
Rect ScrollRect::contentBounds() {
  UpdateBounds();
  return content_;
}

// Returns the correction that brings the content back over the viewport after a move by delta, or
// zero where it still covers it. With the view at 0..100 and content at -20..180, a delta of 50
// puts the left edge at 30, so x is -30. It reads the cached boxes, so UpdateBounds has to come
// first.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Vector2 min = content_.min() + delta, max = content_.max() + delta;
  if (horizontal) {
    if (min.x > view_.xMin())
      offset.x = view_.xMin() - min.x;
    else if (max.x < view_.xMax())
      offset.x = view_.xMax() - max.x;
  }
  if (vertical) {
    if (max.y < view_.yMax())
      offset.y = view_.yMax() - max.y;
    else if (min.y > view_.yMin())
      offset.y = view_.yMin() - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A switched-off axis keeps its present coordinate whatever the caller asks for.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  c->Apply();
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = AxisOf(content_.size(), axis) - AxisOf(view_.size(), axis);
    const float behind = AxisOf(view_.min(), axis) - AxisOf(content_.min(), axis);
    // Nothing is hidden, so there is no range to divide by, and the answer is one end or the
    // other. Otherwise, content of 1000 in a view of 400 hides 600, and 150 of it below the view
    // gives 0.25; a stretched view can give values outside 0..1.
    if (hidden <= 0.f) {
      AxisRef(out, axis) = behind > 0.001f ? 1.f : 0.f;
      continue;
    }
    AxisRef(out, axis) = behind / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = AxisOf(content_.size(), axis) - AxisOf(view_.size(), axis);
  // The value is not clamped. With 600 hidden, 0.62 puts the content's lower edge 372 below the
  // view's.
  const float wantedMin = AxisOf(view_.min(), axis) - value * hidden;
  const float move = wantedMin - AxisOf(content_.min(), axis);
  if (std::fabs(move) < 0.0001f) return;
  AxisRef(c->anchoredPosition, axis) += move;
  c->Apply();
  // Any glide is dropped, or it would carry the content away from the position just set.
  velocity_ = {};
  UpdateBounds();
}

bool ScrollRect::RoutesToParent(const PointerEventData& data) const {
  if (!parentScrollRect) return false;
  const Vector2 d = data.position - data.pressPosition;
  // For a vertical list, a drag of (30, 10) goes to the parent and (10, 30) stays here; an exact
  // diagonal stays too.
  return (!horizontal && std::fabs(d.x) > std::fabs(d.y)) || (!vertical && std::fabs(d.y) > std::fabs(d.x));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  // The direction is not known at press time, so the parent is told in every case and can stop its
  // own glide.
  if (auto* parent = parentScrollRect.Get()) parent->OnInitializePotentialDrag(data);
  if (data.button != PointerEventData::InputButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // Decided once and kept until OnEndDrag, so a drag that changes direction does not switch views
  // halfway.
  routeToParent_ = RoutesToParent(data);
  if (routeToParent_) {
    parentScrollRect->OnBeginDrag(data);
    return;
  }
  if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  UpdateBounds();
  // Later positions are worked out from this start rather than step by step, so rounding and
  // rubber stretch do not build up. Using the press position counts the distance covered before
  // the drag began.
  ScreenPointToLocalPointInRectangle(viewRect(), data.pressPosition, pointerStartLocal_);
  if (auto* c = content.Get()) contentStartPosition_ = c->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (routeToParent_) {
    if (auto* parent = parentScrollRect.Get()) parent->OnDrag(data);
    return;
  }
  if (!dragging_ || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(viewRect(), data.position, local)) return;
  UpdateBounds();
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The offset first pins the content to the edge, then an Elastic view gives back the damped
  // part. Pulled 100 too far in a view of 400, the content is moved back by 100 and let out again
  // by about 48.
  const Vector2 offset = CalculateOffset(position - c->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, view_.width);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, view_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (routeToParent_) {
    routeToParent_ = false;
    if (auto* parent = parentScrollRect.Get()) parent->OnEndDrag(data);
    return;
  }
  if (data.button != PointerEventData::InputButton::Left) return;
  // velocity_ is left alone here, and that is what LateUpdate carries on as the glide.
  dragging_ = false;
  OnDragEnded();
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  delta.y *= -1.f;  // wheel up moves the content down
  if (vertical && !horizontal) {
    // A view with one axis takes the stronger wheel direction, so a sideways wheel still scrolls a
    // vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.f;
  }
  Vector2 position = c->anchoredPosition + delta * scrollSensitivity;
  // An Elastic view may overshoot here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
  SetContentAnchoredPosition(position);
  scrolling_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Vector2 n = normalizedPosition();
  if (auto* bar = horizontalScrollbar.Get()) {
    // The handle shrinks while the view is stretched: 400 of 1000 shows as 0.4, and as 0.36 when
    // pulled 40 past the edge.
    bar->SetSize(content_.width > 0.f ? std::clamp((view_.width - std::fabs(offset.x)) / content_.width, 0.f, 1.f) : 1.f);
    bar->SetValueWithoutNotify(n.x);
  }
  if (auto* bar = verticalScrollbar.Get()) {
    bar->SetSize(content_.height > 0.f ? std::clamp((view_.height - std::fabs(offset.y)) / content_.height, 0.f, 1.f)
                                       : 1.f);
    bar->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::LateUpdate() {
  moved_ = false;
  RectTransform* c = content.Get();
  if (!c) return;
  moved_ = dragging_ || scrolling_;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.f && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.f) {
        float speed = AxisOf(velocity_, axis);
        // In a frame with wheel input the spring is three times slower, so it does not fight the
        // wheel.
        const float smooth = scrolling_ ? elasticity * 3.f : elasticity;
        AxisRef(position, axis) = SmoothDamp(AxisOf(c->anchoredPosition, axis),
                                          AxisOf(c->anchoredPosition, axis) + AxisOf(offset, axis), speed, smooth, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        AxisRef(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to about 367 after half a second, however many frames that took. Below 1
        // it is cut to 0, so the glide ends.
        AxisRef(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(AxisOf(velocity_, axis)) < 1.f) AxisRef(velocity_, axis) = 0.f;
        AxisRef(position, axis) += AxisOf(velocity_, axis) * dt;
      } else {
        AxisRef(velocity_, axis) = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
    moved_ = true;
  }
  if (dragging_ && inertia && dt > 0.f) {
    // prevPosition_ still holds the last reported position, so this must stay ahead of the block
    // that updates it. The blend evens out jerky input: with dt at 0.02 the speed moves a fifth of
    // the way to the new reading.
    const Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
    velocity_ = velocity_ + (fresh - velocity_) * std::min(1.f, dt * 10.f);
  }
  if (!(view_ == prevView_) || !(content_ == prevContent_) || c->anchoredPosition != prevPosition_) {
    UpdateScrollbars(offset);
    const Vector2 n = normalizedPosition();
    onValueChanged.Invoke(n);
    OnPositionChanged();
    // Saved after the callbacks, so a move made by a listener becomes part of the new baseline and
    // is not reported again next frame.
    prevView_ = view_;
    prevContent_ = content_;
    prevPosition_ = c->anchoredPosition;
    moved_ = true;
  }
  scrolling_ = false;
}

}  // namespace engine
