#pragma once
// A raycaster on a camera for world sprites: it hits the active sprite renderers whose
// object carries a SpriteHitArea, inside the sprite's box (or the area's own size), front
// first by sorting layer and order.
#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/ui_events/base_raycaster.h"

namespace engine {

// Marks a sprite object as a pointer target. A size of zero uses the sprite's box.
class SpriteHitArea final : public Copyable<SpriteHitArea> {
 public:
  Vector2 size;  // world units, centred on the object
};

class SpriteRaycaster final : public Copyable<SpriteRaycaster, BaseRaycaster> {
 public:
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
};

}  // namespace engine
