#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: an overlay one is drawn
// over every camera's picture in screen pixels; a camera one sits planeDistance in front
// of its camera, drawn and hit through it. A world-space canvas is placed like any object
// (its rect transform sizes it) and is seen through its event camera.
//
// The canvas's rectangle is the screen divided by scaleFactor (set by a CanvasScaler), so
// a layout is written in reference pixels. Root canvases draw in sortingOrder (overlays
// over the rest); a nested canvas with overrideSorting draws its subtree in its own order.
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/ui/ui_part.h"

namespace engine {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Copyable<Canvas, Renderable>, public UiPart {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a screen-space camera canvas and the event camera of a world-space one;
  // without one a camera canvas behaves as an overlay and a world canvas uses the main camera.
  Ref<Camera> worldCamera;
  float planeDistance = 100.f;
  // sortingLayer and sortingOrder (from Renderable) order root canvases, and nested ones
  // that override sorting.
  bool overrideSorting = false;
  float referencePixelsPerUnit = 100.f;

  void VisitReferences(ReferenceVisitor& visit) override { visit("worldCamera", worldCamera, false); }

  UiPartKind uiPartKind() const override { return UiPartKind::Canvas; }
  UiPart* uiPart() override { return this; }
  RenderSpace renderSpace() const override;
  const Camera* renderCamera() const override;
  // Draws the graphics this canvas sorts, in hierarchy order, clipped by their masks.
  void Emit(DrawContext& context) override;
  void OnEnable() override;
  void OnDisable() override;

  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  bool isRootCanvas() const;
  // The top-most canvas over this one (itself when it is a root).
  Canvas& rootCanvas();
  // The canvas that sorts this one's subtree: itself when root or overriding, else the
  // nearest such ancestor.
  Canvas& sortingCanvas();
  // The camera events and drawing go through; null for an overlay.
  Camera* eventCamera() const;

  // Between the canvas's world plane and screen pixels (origin bottom-left).
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;

  // Places a root canvas's rectangle over the screen (after its scaler, when it has one);
  // the frame walk and rect queries call it.
  void UpdateRootPlacement();

 private:
  float scaleFactor_ = 1.f;
};

}  // namespace engine
