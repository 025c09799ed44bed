/*
 * Holds a value and a size and shows them through the handle's anchors, so the handle scales with
 * the bar without pixel sums. Pointer input runs the other way: a screen point becomes a fraction
 * of the free travel, and the setter clamps, snaps and redraws it, telling listeners only if the
 * value changed.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/screen_point.h"

namespace engine {

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A single step is left out because it would
  // divide by zero.
  if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const int axis = vertical() ? 1 : 0;
  // The handle travels only over the part it does not cover: value 0.5 and size 0.2 give anchors
  // 0.4 to 0.6.
  const float move = value_ * (1.f - size_);
  float lo = move, hi = move + size_;
  if (reversed()) {
    lo = 1.f - move - size_;
    hi = 1.f - move;
  }
  Vector2 aMin = handle->anchorMin, aMax = handle->anchorMax;
  (axis == 0 ? aMin.x : aMin.y) = lo;
  (axis == 0 ? aMax.x : aMax.y) = hi;
  handle->anchorMin = aMin;
  handle->anchorMax = aMax;
}

void Scrollbar::UpdateDrag(Vector2 screen) {
  RectTransform* handle = handleRect.Get();
  RectTransform* area = handle ? handle->parentRectTransform() : nullptr;
  if (!area) area = &RectOf(gameObject());
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(*area, screen, local)) return;
  const Rect r = area->rect();
  // Removes the grab point's distance from the handle's centre, so the handle does not jump under
  // the pointer.
  local -= offset_;
  const int axis = vertical() ? 1 : 0;
  const float length = (axis == 0 ? r.width : r.height) * (1.f - size_);
  // A handle that fills the bar has no travel to divide by.
  if (length <= 0.f) return;
  const float handleHalf = (axis == 0 ? r.width : r.height) * size_ * 0.5f;
  // On a bar of 200 with size 0.2, a point at 100 gives (100 - 20) / 160 = 0.5.
  const float pos = (axis == 0 ? local.x - r.x : local.y - r.y) - handleHalf;
  const float n = std::clamp(pos / length, 0.f, 1.f);
  SetValue(reversed() ? 1.f - n : n);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  offset_ = {};
  if (RectTransform* handle = handleRect.Get(); handle && RectangleContainsScreenPoint(*handle, data.position)) {
    Vector2 local;
    if (ScreenPointToLocalPointInRectangle(*handle, data.position, local)) offset_ = local - handle->rect().center();
    // A press on the handle only records the grab; the value waits for a drag.
    return;
  }
  if (IsInteractable()) UpdateDrag(data.position);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data.position);
}

}  // namespace engine
