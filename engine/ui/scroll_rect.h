#pragma once
// A scroll view: content moves inside viewport (which clips it, with a RectMask2D) when
// dragged, by the wheel, or by setting normalizedPosition (0 = left or bottom, 1 = right
// or top). Past the edges an Elastic view stretches and springs back over elasticity
// seconds, a Clamped one stops; after a drag the content glides on (inertia), slowing by
// decelerationRate per second. Scrollbars follow and drive the position. All motion runs
// on unscaled time in LateUpdate.
//
// Nested views: a view with parentScrollRect hands a drag that goes mostly along an axis
// it does not scroll to the parent (a vertical list inside a horizontal pager).
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_part.h"
#include "engine/ui_events/event_handlers.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler,
                   public IEndDragHandler, public IScrollHandler {
 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Ref<ScrollRect> parentScrollRect;
  UiEvent<Vector2> onValueChanged;

  void VisitReferences(ReferenceVisitor& visit) override {
    visit("content", content);
    visit("viewport", viewport, false);
    visit("horizontalScrollbar", horizontalScrollbar, false);
    visit("verticalScrollbar", verticalScrollbar, false);
    visit("parentScrollRect", parentScrollRect, false);
  }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnEnable() override;
  void LateUpdate() override;
  // Idle while nothing scrolls: no drag, no motion, the content where it was.
  bool lateUpdateWasIdle() const override { return !moved_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  // The viewport's rectangle in its own units, and the content's box in those units.
  Rect viewBounds();
  Rect contentBounds();

 protected:
  // Hooks for derived views (pagers, tables).
  virtual void OnDragEnded() {}
  virtual void OnPositionChanged() {}
  void SetNormalizedPosition(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  RectTransform& viewRect();

 private:
  bool moved_ = true;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void UpdateScrollbars(Vector2 offset);
  bool RoutesToParent(const PointerEventData& data) const;
  OwnedSubscription hScroll_, vScroll_;

  Rect view_, content_;
  Rect prevView_, prevContent_;
  Vector2 prevPosition_;
  Vector2 velocity_;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  bool dragging_ = false;
  bool scrolling_ = false;
  bool routeToParent_ = false;
};

class ScrollView final : public Copyable<ScrollView, ScrollRect> {};

}  // namespace engine
