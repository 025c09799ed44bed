/*
 * Finds the graphics under a screen point by taking it through the root canvas into world space
 * and testing it against the UiWorld's elements. Each hit carries its depth and sorting keys.
 * Clips are tested in world units, rectangles in each graphic's local units. Without a canvas on
 * the object there are no hits.
 */
#include "engine/ui/graphic_raycaster.h"

#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_world.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>().Get(); }

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  // INT_MIN ranks a canvas seen through a camera, or a missing one, below any overlay's order.
  return c && !c->eventCamera() ? c->sortingOrder : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  return c && !c->eventCamera() ? c->rootCanvas().sortingOrder : INT_MIN;
}

const void* GraphicRaycaster::rootRaycaster() const {
  Canvas* c = canvas();
  return c ? static_cast<const void*>(&c->rootCanvas()) : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* own = canvas();
  if (!own) return;
  Canvas& root = own->rootCanvas();
  const Vector3 world = root.ScreenToWorld(data.position);
  const Vector2 p{world.x, world.y};
  const auto& elements = UiWorld::Current().elements();
  int index = 0;
  // Canvas::Emit draws this list forwards, so walking it backwards meets later-drawn graphics
  // first and gives them the lower index.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UiElement& e = *it;
    // Elements that can't be inverted have no usable worldToLocal for the test below.
    if (!e.graphic || e.rootCanvas != &root || !e.blocksRaycasts || !e.invertible) continue;
    const Graphic& g = *e.graphic;
    if (!g.raycastTarget || !g.isActiveAndEnabled()) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    // A negative determinant means one axis is mirrored; mirroring both gives a positive one and
    // still hits.
    if (ignoreReversedGraphics && e.localToWorld.determinant() < 0.f) continue;
    const Vector2 local = e.worldToLocal.Apply(p);
    if (!e.rect.Contains(local) || !g.IsRaycastLocationValid(local, e.rect)) continue;
    RaycastResult r;
    r.gameObject = g.gameObjectRef();
    r.module = this;
    r.index = index++;
    r.depth = e.depth;
    r.sortingLayer = e.sortingCanvas->sortingLayer;
    r.sortingOrder = e.sortingCanvas->sortingOrder;
    r.worldPosition = {p.x, p.y, world.z};
    r.screenPosition = data.position;
    results.push_back(r);
  }
}

}  // namespace engine
