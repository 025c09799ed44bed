/*
 * Finds which hit areas lie under the pointer: the camera on the same object turns the screen
 * position into one world point, and that point is tested against each active area's box.
 */
#include "engine/ui_events/sprite_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

Camera* SpriteRaycaster::eventCamera() const { return GetComponent<Camera>().Get(); }

void SpriteRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Camera* camera = eventCamera();
  Runtime* world = Runtime::Current();
  // Without a camera or a current runtime the results stay as they came.
  if (!camera || !world) return;
  const Vector3 at = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0.f});
  int index = 0;
  for (Component* c : world->components()) {
    auto* area = dynamic_cast<SpriteHitArea*>(c);
    if (!area || !area->isActiveAndEnabled()) continue;
    auto renderer = area->GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    Bounds box = renderer->bounds();
    // Both sides must be positive to replace the sprite's box: {2, 1} gives half-sizes {1, 0.5},
    // while {2, 0} keeps the sprite's box.
    if (area->size.x > 0.f && area->size.y > 0.f) {
      box.center = area->transform().position();
      box.extents = {area->size.x * 0.5f, area->size.y * 0.5f, 0.f};
    }
    if (!box.Contains2D(at)) continue;
    RaycastResult r;
    r.gameObject = area->gameObjectRef();
    r.module = this;
    r.distance = area->transform().position().z - camera->transform().position().z;
    // Counts hits only, so skipped areas leave no gaps.
    r.index = index++;
    r.sortingLayer = renderer->sortingLayer;
    r.sortingOrder = renderer->sortingOrder;
    r.worldPosition = at;
    r.screenPosition = data.position;
    results.push_back(r);
  }
}

}  // namespace engine
