#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace engine {

namespace {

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
bool Usable(float size, int width, int height) {
  return size > 0.f && std::isfinite(size) && width > 0 && height > 0;
}

}  // namespace

Ref<Camera> Camera::main() {
  return FindCamera([](const Camera& camera) { return camera.gameObject().CompareTag(kMainCameraTag); });
}

Ref<Camera> Camera::MainOrAny() {
  if (auto found = main()) return found;
  return FindCamera([](const Camera&) { return true; });
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

float Camera::pixelsPerUnit() const {
  const int h = pixelHeight();
  if (!Usable(orthographicSize, pixelWidth(), h)) return 0.f;
  return static_cast<float>(h) / (2.f * orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, pixelWidth(), pixelHeight()); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen, pixelWidth(), pixelHeight()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world, int width, int height) const {
  const Vector3 eye = transform().position();
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (!Usable(orthographicSize, width, height)) return {w * 0.5f, h * 0.5f, world.z - eye.z};
  const float k = h / (2.f * orthographicSize);
  return {(world.x - eye.x) * k + w * 0.5f, (world.y - eye.y) * k + h * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int width, int height) const {
  const Vector3 eye = transform().position();
  if (!Usable(orthographicSize, width, height)) return {eye.x, eye.y, eye.z + screen.z};
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float unitsPerPixel = (2.f * orthographicSize) / h;
  return {eye.x + (screen.x - w * 0.5f) * unitsPerPixel, eye.y + (screen.y - h * 0.5f) * unitsPerPixel,
          eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const int w = pixelWidth();
  const int h = pixelHeight();
  const Vector3 s = WorldToScreenPoint(world, w, h);
  return {w > 0 ? s.x / static_cast<float>(w) : 0.5f, h > 0 ? s.y / static_cast<float>(h) : 0.5f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const int w = pixelWidth();
  const int h = pixelHeight();
  return ScreenToWorldPoint({viewport.x * static_cast<float>(w), viewport.y * static_cast<float>(h), viewport.z}, w, h);
}

}  // namespace engine
