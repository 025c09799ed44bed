/*
 * Converts between screen pixels and a rectangle's coordinates by way of its root canvas; without
 * a canvas above it, screen and world positions are taken as equal.
 */
#include "engine/ui/screen_point.h"
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
Canvas* RootCanvasOf(RectTransform& rect) {
  auto canvas = rect.gameObject().GetComponentInParent<Canvas>();
  return canvas ? &canvas->rootCanvas() : nullptr;
}
}  // namespace

bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, Vector2& local) {
  rect.Apply();
  Canvas* canvas = RootCanvasOf(rect);
  const Vector3 world = canvas ? canvas->ScreenToWorld(screen) : Vector3{screen.x, screen.y, 0.f};
  const Vector3 p = rect.transform().InverseTransformPoint(world);
  local = {p.x, p.y};
  // local is written even when the result is false, so callers must test the result before they
  // use the point.
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
  const Rect r = rect.rect();
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(RectTransform& rect, Vector3 world) {
  Canvas* canvas = RootCanvasOf(rect);
  return canvas ? canvas->WorldToScreen(world) : Vector2{world.x, world.y};
}

}  // namespace engine
