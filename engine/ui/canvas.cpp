/*
 * Draws a canvas's share of the UI, finds the canvas that governs it and lays a root canvas over
 * the screen. Enabling registers the canvas with the current UiWorld, whose shared element list
 * Emit walks, keeping the entries sorted by this canvas. The render space and camera come from the
 * root canvas, while eventCamera and the point conversions use this canvas's own mode.
 * UpdateRootPlacement runs the scaler first, because both the rectangle and the scale derive from
 * scaleFactor_.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"

namespace engine {

void Canvas::OnEnable() { UiWorld::Current().Register(*this); }
void Canvas::OnDisable() {
  if (Runtime::Current()) UiWorld::Current().Unregister(*this);
}

RenderSpace Canvas::renderSpace() const {
  // The const_cast is needed because rootCanvas is non-const and returns a mutable reference; the
  // root is only read here.
  const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
  switch (root.renderMode) {
    case RenderMode::ScreenSpaceOverlay: return RenderSpace::Overlay;
    // A camera canvas without a camera counts as an overlay; renderCamera returns null in the same
    // case, so the two agree.
    case RenderMode::ScreenSpaceCamera: return root.worldCamera ? RenderSpace::Camera : RenderSpace::Overlay;
    case RenderMode::WorldSpace: return RenderSpace::World;
  }
  // Reached only when renderMode holds a value outside the enumeration.
  return RenderSpace::Overlay;
}

const Camera* Canvas::renderCamera() const {
  const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
  return root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera.Get() : nullptr;
}

void Canvas::Emit(DrawContext& context) {
  UiWorld& ui = UiWorld::Current();
  // The refresh has to come before the walk, which reads the visibility, alpha, clip and matrices
  // stored in the elements.
  ui.RefreshForDrawing();
  DrawList& list = context.list;
  for (const UiElement& e : ui.elements()) {
    if (!e.graphic || e.sortingCanvas != this || !e.visible || e.alpha <= 0.f) continue;
    Graphic& g = *e.graphic;
    Color fade = g.crossFadeColor;
    fade.a *= e.alpha;
    // Written as a negated comparison so that a NaN alpha is skipped too. Both tints count: a fade
    // of 0.5 over a color alpha of 0 draws nothing.
    if (!(fade.a * g.color.a > 0.f)) continue;
    // The right-hand matrix applies first: local units to world, then world to target pixels.
    const Affine2D toTarget = context.view.worldToTarget * e.localToWorld;
    if (e.clipped) {
      // The clip is a world-space rectangle, so its corners go through the view alone and not
      // through the element's own matrix.
      const Vector3 corners[4] = {{e.clip.xMin(), e.clip.yMin(), 0.f}, {e.clip.xMin(), e.clip.yMax(), 0.f},
                                  {e.clip.xMax(), e.clip.yMax(), 0.f}, {e.clip.xMax(), e.clip.yMin(), 0.f}};
      list.PushClip(context.view.WorldRectToClip(corners));
    }
    g.Draw(list, toTarget, e.rect, fade);
    // Each push needs its pop before the next element, or the clip would carry over; the skips
    // above all happen before the push.
    if (e.clipped) list.PopClip();
  }
}

void Canvas::SetScaleFactor(float factor) {
  // Zero, negative, infinite and NaN factors are ignored and the previous one stays, since
  // UpdateRootPlacement divides by it.
  if (factor > 0.f && std::isfinite(factor)) scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
  for (GameObject* go = gameObject().parent(); go; go = go->parent())
    if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  // Climbs the whole chain without stopping at the first match, so the last active canvas found is
  // the top-most. Disabled canvases are passed over.
  for (GameObject* go = gameObject().parent(); go; go = go->parent())
    if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c.Get();
  return *root;
}

Canvas& Canvas::sortingCanvas() {
  if (overrideSorting) return *this;
  for (GameObject* go = gameObject().parent(); go; go = go->parent())
    if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && (c->overrideSorting || c->isRootCanvas()))
      return *c;
  return *this;
}

Camera* Canvas::eventCamera() const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return worldCamera.Get();
    case RenderMode::WorldSpace:
      if (Camera* c = worldCamera.Get()) return c;
      return Camera::MainOrAny().Get();
  }
  return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (const Camera* camera = eventCamera()) return camera->WorldToScreenPoint(world).xy();
  return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  if (const Camera* camera = eventCamera()) {
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    // The camera supplies x and y only; the depth is replaced by the canvas's own, which puts the
    // point at the canvas's z.
    p.z = transform().position().z;
    return p;
  }
  return {screen.x, screen.y, 0.f};
}

void Canvas::UpdateRootPlacement() {
  // A world-space canvas keeps the placement it was given, and its scaler isn't run from here.
  if (renderMode == RenderMode::WorldSpace) return;
  if (auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle(*this);
  RectTransform& rt = RectOf(gameObject());
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt.anchorMin = rt.anchorMax = {0.f, 0.f};
  rt.pivot = {0.5f, 0.5f};
  // Size and scale cancel out: a 1920 pixel wide screen at factor 2 gives a 960 unit rectangle,
  // which localScale 2 brings back to 1920.
  rt.sizeDelta = {w / scaleFactor_, h / scaleFactor_};
  Transform& t = transform();
  t.localRotation = Quaternion::identity();
  if (const Camera* camera = eventCamera()) {
    // orthographicSize is half the view's height, hence the 2. With size 5 and 1000 pixels a pixel
    // is 0.01 units; at factor 2 the rectangle is 500 high and scaled by 0.02, filling the 10
    // units in view.
    const float unitsPerPixel = h > 0.f ? 2.f * camera->orthographicSize / h : 1.f;
    const Vector3 eye = camera->transform().position();
    rt.anchoredPosition = {eye.x, eye.y};
    t.localPosition.z = eye.z + planeDistance;
    const float s = scaleFactor_ * unitsPerPixel;
    t.localScale = {s, s, s};
  } else {
    rt.anchoredPosition = {w * 0.5f, h * 0.5f};
    t.localPosition.z = 0.f;
    t.localScale = {scaleFactor_, scaleFactor_, scaleFactor_};
  }
}

}  // namespace engine
