#pragma once
// Draws a sprite at its object's world placement (position, rotation and scale of the
// whole hierarchy), tinted by color (alpha included). Renderers are drawn back to front by
// sortingLayer, then sortingOrder, then the order they were created in (renderable.h).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/render/bounds.h"
#include "engine/render/color.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer final : public Copyable<SpriteRenderer, Renderable> {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  // Mirror the sprite about the object's origin.
  bool flipX = false;
  bool flipY = false;

  // The sprite's box in the world: the smallest axis-aligned box around its four corners.
  // A renderer without a sprite has an empty box at its position.
  Bounds bounds() const;
  // The world position of a point of the sprite given in its local units (pivot at 0, 0),
  // flips included.
  Vector3 SpritePointToWorld(Vector2 local) const;

  // One quad of the sprite's texture rectangle; nothing when it is off the view, has no
  // area or is fully transparent.
  void Emit(DrawContext& context) override;
};

}  // namespace engine
