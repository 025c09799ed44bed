#pragma once
// A component that places rects during the canvas's frame walk: LayoutSelf sizes its own
// object before its rectangle is taken (size fitters), LayoutChildren places the children
// inside the finished rectangle (layout groups).
#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part.h"

namespace engine {

class LayoutController : public Component, public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Layout; }
  UiPart* uiPart() override { return this; }
  virtual void LayoutSelf(RectTransform& /*self*/) {}
  virtual void LayoutChildren(RectTransform& /*self*/, const Rect& /*rect*/) {}
  // Whether the latest LayoutChildren would read something else of this child now (its
  // sizes, or whether it takes part), so a change below the child moves its siblings or
  // this object too. Without a record of its reads a controller answers yes.
  virtual bool ChildReadChanged(const RectTransform& /*child*/) const { return true; }
};

}  // namespace engine
