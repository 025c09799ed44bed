/*
 * Builds the affine maps between world units and target pixels, for a camera or for the overlay.
 * World y points up while target rows run down, so both maps negate y. The other methods carry
 * points, transforms and rectangles through the finished map.
 */
#include "engine/render/render_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

RenderView RenderView::ForCamera(const Camera& camera, int targetWidth, int targetHeight) {
  RenderView view;
  view.camera = &camera;
  view.targetWidth = targetWidth;
  view.targetHeight = targetHeight;
  view.cullingMask = camera.cullingMask;

  // The viewport, bottom-left based as the camera gives it, then flipped to rows from the top.
  const Vector3 lo = camera.ViewportToScreenPoint({0.f, 0.f, 0.f});
  const Vector3 hi = camera.ViewportToScreenPoint({1.f, 1.f, 0.f});
  // The target may differ in size from the camera's screen. A screen without size gives a factor
  // of 0 and so an empty viewport, which is caught below.
  const float sx = camera.screenWidth() > 0 ? static_cast<float>(targetWidth) / static_cast<float>(camera.screenWidth()) : 0.f;
  const float sy = camera.screenHeight() > 0 ? static_cast<float>(targetHeight) / static_cast<float>(camera.screenHeight()) : 0.f;
  const int x0 = static_cast<int>(std::lround(lo.x * sx)), x1 = static_cast<int>(std::lround(hi.x * sx));
  const int y0 = static_cast<int>(std::lround(lo.y * sy)), y1 = static_cast<int>(std::lround(hi.y * sy));
  // On a target 600 high, a viewport from 0 to 300 measured from the bottom gets its top at row
  // 300. Edges are rounded, not sizes, so neighbouring viewports meet without a gap.
  view.viewport = {x0, targetHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};

  const float h = static_cast<float>(view.viewport.height);
  const float size = camera.orthographicSize;
  // The negated comparison also catches NaN. The viewport stays set, so a caller can still clear
  // it.
  if (!(size > 0.f) || !std::isfinite(size) || view.viewport.width <= 0 || view.viewport.height <= 0) {
    view.pixelsPerUnit = 0.f;
    view.worldToTarget = {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    return view;
  }
  // orthographicSize is half the visible height: size 5 in a viewport 600 pixels high gives 60
  // pixels per unit.
  const float k = h / (2.f * size);
  const Vector3 eye = camera.transform().position();
  const float cx = static_cast<float>(view.viewport.x) + static_cast<float>(view.viewport.width) * 0.5f;
  const float cy = static_cast<float>(view.viewport.y) + h * 0.5f;  // from the top
  view.pixelsPerUnit = k;
  // The offsets put the camera's position at the centre of the viewport.
  view.worldToTarget = {k, 0.f, 0.f, -k, cx - eye.x * k, cy + eye.y * k};
  return view;
}

RenderView RenderView::Overlay(int targetWidth, int targetHeight, int screenWidth, int screenHeight) {
  RenderView view;
  view.targetWidth = targetWidth;
  view.targetHeight = targetHeight;
  view.viewport = {0, 0, targetWidth, targetHeight};
  const float sx = screenWidth > 0 ? static_cast<float>(targetWidth) / static_cast<float>(screenWidth) : 0.f;
  const float sy = screenHeight > 0 ? static_cast<float>(targetHeight) / static_cast<float>(screenHeight) : 0.f;
  view.pixelsPerUnit = sy;
  // World y 0 lands on the target's bottom edge, y = targetHeight.
  view.worldToTarget = {sx, 0.f, 0.f, -sy, 0.f, static_cast<float>(targetHeight)};
  return view;
}

Vector3 RenderView::TargetToWorld(Vector2 target) const {
  const Vector2 p = worldToTarget.Inverse().Apply(target);
  return {p.x, p.y, 0.f};
}

Affine2D RenderView::LocalToTarget(const Transform& transform) const {
  // Subtracting the transformed origin leaves the pure directions of the local axes, with the
  // hierarchy's rotation and scale in them.
  const Vector3 origin = transform.TransformPoint(Vector3::zero());
  const Vector3 ax = transform.TransformPoint({1.f, 0.f, 0.f}) - origin;
  const Vector3 ay = transform.TransformPoint({0.f, 1.f, 0.f}) - origin;
  return worldToTarget * Affine2D{ax.x, ax.y, ay.x, ay.y, origin.x, origin.y};
}

// A rotated rectangle yields the upright box around it, which is larger than the rectangle itself.
ClipRect RenderView::WorldRectToClip(const Vector3 (&corners)[4]) const {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& c : corners) {
    const Vector2 p = WorldToTarget(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return {};
  return ClipRect{x0, y0, x1, y1}.Intersect(viewportClip());
}

}  // namespace engine
