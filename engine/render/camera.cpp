/*
 * Finds cameras in the running world and converts points between world, screen and viewport space.
 * The conversions rest on Viewport, which turns the camera's rect into pixels, and on one scale:
 * viewport height divided by twice orthographicSize. World and viewport points are converted by
 * way of screen points. Sizes that cannot be divided by give fixed fallback results instead of
 * infinities.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace engine {

namespace {

// Returns the first camera in the world's component order that accept agrees to. Inactive or
// disabled ones and those in the template scene are passed over; without a world the result is
// empty.
template <class Accept>
Ref<Camera> FindCamera(Accept&& accept) {
  auto* world = Runtime::Current();
  if (!world) return {};
  for (Component* c : world->components()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* camera = dynamic_cast<Camera*>(c);
    if (!camera || camera->gameObject().scene() == world->templateScene()) continue;
    if (accept(*camera)) return Ref<Camera>(camera);
  }
  return {};
}

// Orthographic half-extents that are safe to divide by.
bool Usable(float size, float width, float height) {
  // NaN fails the comparisons with 0, and the isfinite calls shut out infinity.
  return size > 0.f && std::isfinite(size) && width > 0.f && height > 0.f && std::isfinite(width) &&
         std::isfinite(height);
}

// NaN comes out as 0, because v > 0 is false for it.
float Clamp01(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }

// The viewport of a camera on a width x height target, bottom-left based, kept inside it.
Rect Viewport(const Rect& rect, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Edges are clamped one by one, so a rect that sticks out is cut, not shifted: x -0.25 with
  // width 0.75 on 800 pixels covers 0 to 400. A negative width or height collapses to zero.
  const float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  const float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 < x0 ? x0 * w : x1 * w, y1 < y0 ? y0 * h : y1 * h);
}

}  // namespace

Ref<Camera> Camera::main() {
  return FindCamera([](const Camera& camera) { return camera.gameObject().CompareTag(kMainCameraTag); });
}

// A tagged camera wins even when an untagged one comes earlier.
Ref<Camera> Camera::MainOrAny() {
  if (auto found = main()) return found;
  return FindCamera([](const Camera&) { return true; });
}

int Camera::screenWidth() const { return Screen::width(); }
int Camera::screenHeight() const { return Screen::height(); }

Rect Camera::pixelRect() const { return Viewport(rect, screenWidth(), screenHeight()); }
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport without height gives 1, which avoids a division by zero.
  return r.height > 0.f ? r.width / r.height : 1.f;
}

float Camera::pixelsPerUnit() const {
  const Rect r = pixelRect();
  if (!Usable(orthographicSize, r.width, r.height)) return 0.f;
  // The view spans twice orthographicSize from bottom to top, so size 5 on 1080 pixels gives 108
  // pixels per unit.
  return r.height / (2.f * orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, screenWidth(), screenHeight()); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen, screenWidth(), screenHeight()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world, int width, int height) const {
  const Vector3 eye = transform().position();
  const Rect r = Viewport(rect, width, height);
  const Vector2 c = r.center();
  // Without a usable scale, all points land on the viewport's centre; depth is still worked out.
  if (!Usable(orthographicSize, r.width, r.height)) return {c.x, c.y, world.z - eye.z};
  const float k = r.height / (2.f * orthographicSize);
  // With size 5 on a full 1920 x 1080 viewport, a point 2 units right of the eye lands at 2 * 108
  // + 960 = 1176. The same scale serves x and y, so shapes keep their proportions.
  return {(world.x - eye.x) * k + c.x, (world.y - eye.y) * k + c.y, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int width, int height) const {
  const Vector3 eye = transform().position();
  const Rect r = Viewport(rect, width, height);
  // The fallback mirrors the one above: the centre of the view, which is the eye's x and y.
  if (!Usable(orthographicSize, r.width, r.height)) return {eye.x, eye.y, eye.z + screen.z};
  const Vector2 c = r.center();
  const float unitsPerPixel = (2.f * orthographicSize) / r.height;
  // Undoes WorldToScreenPoint: 1176 is 216 pixels right of the centre, which is 2 units at 108
  // pixels each. screen.z is a distance from the eye, so the eye's z is added back.
  return {eye.x + (screen.x - c.x) * unitsPerPixel, eye.y + (screen.y - c.y) * unitsPerPixel, eye.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An axis without extent gives 0.5, the middle; points outside the viewport give values below 0
  // or above 1.
  return {r.width > 0.f ? (screen.x - r.x) / r.width : 0.5f, r.height > 0.f ? (screen.y - r.y) / r.height : 0.5f,
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  // Only scales and shifts, with no clamping, so values outside 0..1 land outside the viewport.
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace engine
