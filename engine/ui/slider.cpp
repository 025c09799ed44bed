/*
 * Converts between a pointer position, a value and anchors. A press or drag reaches UpdateDrag,
 * which measures the pointer along its area as a 0 to 1 fraction; SetNormalizedValue scales that
 * into the value range, and Set clamps, rounds and stores it. Set redraws before it notifies, so
 * listeners find the fill and handle already at the new value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_point.h"

namespace engine {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Bounds may run backwards: with minValue 10, maxValue 0 and value 7.5 this is -2.5 / -10 =
  // 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::Set(float v, bool notify) {
  // std::clamp needs its low bound first, so reversed bounds are sorted here.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set returns early when the value is unchanged, so the first placement needs its own call.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float n = normalizedValue();
  auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (auto* fill = fillRect.Get()) {
    Vector2 aMin = fill->anchorMin, aMax = fill->anchorMax;
    // At n = 0.3 a forward fill spans 0 to 0.3 and a reversed one 0.7 to 1.
    setAxis(aMin, reverse ? 1.f - n : 0.f);
    setAxis(aMax, reverse ? 1.f : n);
    fill->anchorMin = aMin;
    fill->anchorMax = aMax;
  }
  if (auto* handle = handleRect.Get()) {
    Vector2 aMin = handle->anchorMin, aMax = handle->anchorMax;
    setAxis(aMin, reverse ? 1.f - n : n);
    setAxis(aMax, reverse ? 1.f - n : n);
    handle->anchorMin = aMin;
    handle->anchorMax = aMax;
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = nullptr;
  if (auto* handle = handleRect.Get()) area = handle->parentRectTransform();
  if (!area) area = &RectOf(gameObject());
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(*area, data.position, local)) return;
  const Rect r = area->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float n = vertical ? (r.height > 0.f ? (local.y - r.y) / r.height : 0.f)
                     : (r.width > 0.f ? (local.x - r.x) / r.width : 0.f);
  // A pointer dragged past either end holds the slider at that end.
  n = std::clamp(n, 0.f, 1.f);
  SetNormalizedValue(reverse ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
