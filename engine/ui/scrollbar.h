#pragma once
// A scrollbar: value 0..1 places handleRect along the bar, size 0..1 is the handle's
// share of it; dragging or pressing the bar moves the value. numberOfSteps > 1 snaps it.
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar final : public Copyable<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler,
                        public IInitializePotentialDragHandler {
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  void VisitReferences(ReferenceVisitor& visit) override {
    Selectable::VisitReferences(visit);
    visit("handleRect", handleRect, false);
  }

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void UpdateDrag(Vector2 screen);
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float value_ = 0.f;
  float size_ = 0.2f;
  Vector2 offset_;  // where the handle was grabbed, from its centre
};

}  // namespace engine
