#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

Vector3 SpriteRenderer::SpritePointToWorld(Vector2 local) const {
  return transform().TransformPoint({flipX ? -local.x : local.x, flipY ? -local.y : local.y, 0.f});
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), Vector3::zero()};
  const Vector2 size = sprite->size();
  const Vector2 lo{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
  const Vector2 hi = lo + size;
  const Vector3 corners[4] = {SpritePointToWorld(lo), SpritePointToWorld({hi.x, lo.y}), SpritePointToWorld({lo.x, hi.y}),
                              SpritePointToWorld(hi)};
  Vector3 mn = corners[0], mx = corners[0];
  for (const Vector3& c : corners) {
    mn = {std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
    mx = {std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

}  // namespace engine
