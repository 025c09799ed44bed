#pragma once
// A slider: value between minValue and maxValue (whole numbers when asked), shown by
// fillRect (stretched from the start to the value) and handleRect (at the value), set by
// pressing or dragging along the slider's rectangle (or its handle's parent's).
// onValueChanged fires on every change that is not set without notify.
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider final : public Copyable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  void VisitReferences(ReferenceVisitor& visit) override {
    Selectable::VisitReferences(visit);
    visit("fillRect", fillRect, false);
    visit("handleRect", handleRect, false);
  }

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

  // Places the fill and the handle for the value.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& data);
  float value_ = 0.f;
};

}  // namespace engine
