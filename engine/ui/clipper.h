#pragma once
// Clips its children to its rectangle: they draw only inside it and pointers hit them
// only inside it. Mask clips with the graphic on the same object (which it may hide);
// RectMask2D clips without one.
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace engine {

class Clipper : public Component, public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Clipper; }
  UiPart* uiPart() override { return this; }
  // Whether the clipping object's own graphic is drawn.
  virtual bool showsOwnGraphic() const { return true; }
};

class Mask final : public Copyable<Mask, Clipper> {
 public:
  bool showMaskGraphic = true;
  bool showsOwnGraphic() const override { return showMaskGraphic; }
};

class RectMask2D final : public Copyable<RectMask2D, Clipper> {};

}  // namespace engine
