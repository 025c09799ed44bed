#pragma once
// The base of everything a canvas draws (images, labels). A graphic fills its rect
// transform's rectangle with quads, tinted by color and its canvas groups' alpha, and is a
// pointer target where raycastTarget is on and IsRaycastLocationValid agrees.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/affine2d.h"
#include "engine/render/color.h"
#include "engine/core/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part.h"

namespace engine {

class Canvas;
class DrawList;

class Graphic : public Component, public UiPart {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // A second tint over color that selectables fade between states (so color stays as set).
  Color crossFadeColor = Color::white();

  UiPartKind uiPartKind() const override { return UiPartKind::Graphic; }
  UiPart* uiPart() override { return this; }
  // Leaves the UI's element list at once (a click may destroy a graphic mid-frame).
  void OnDisable() override;

  RectTransform& rectTransform() const;
  // The canvas over this graphic, or null.
  Canvas* canvas() const;

  // Draws the graphic's rectangle (local units) through toTarget (local units to target
  // pixels). fade is crossFadeColor with the canvas groups' alpha; the graphic multiplies
  // its own color in.
  virtual void Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) = 0;
  // Whether a point inside the rectangle (local units) hits.
  virtual bool IsRaycastLocationValid(Vector2 /*local*/, const Rect& /*rect*/) const { return true; }
};

}  // namespace engine
