/*
 * Places a sprite by its pivot and its object's transform, for queries in world space and for
 * drawing. Both routes apply the flips to local coordinates before the transform, so the box from
 * bounds and the quad from Emit mirror about the same point. Emit drops what cannot show, cheapest
 * checks first, and adds one quad to the context's draw list.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Vector3 SpriteRenderer::SpritePointToWorld(Vector2 local) const {
  return transform().TransformPoint({flipX ? -local.x : local.x, flipY ? -local.y : local.y, 0.f});
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), Vector3::zero()};
  const Vector2 size = sprite->size();
  // The pivot is the local origin: a size of 2 x 1 with pivot (0.5, 0) spans (-1, 0) to (1, 1).
  const Vector2 lo{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
  const Vector2 hi = lo + size;
  // Under rotation any corner can be the outermost one, so all four are transformed.
  const Vector3 corners[4] = {SpritePointToWorld(lo), SpritePointToWorld({hi.x, lo.y}), SpritePointToWorld({lo.x, hi.y}),
                              SpritePointToWorld(hi)};
  Vector3 mn = corners[0], mx = corners[0];
  for (const Vector3& c : corners) {
    mn = {std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
    mx = {std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
  }
  // Stored as centre and half size: corners from (0, 0) to (4, 2) give (2, 1) and (2, 1).
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void SpriteRenderer::Emit(DrawContext& context) {
  // Written as a negated comparison so that a NaN alpha is dropped too.
  if (!sprite || !(color.a > 0.f)) return;
  const Sprite& s = *sprite;
  // This call makes a generated sprite's picture if it does not exist yet, so the checks above
  // come first.
  const Texture& texture = s.texture();
  if (texture.empty()) return;
  const Affine2D toTarget =
      context.view.LocalToTarget(transform()) * Affine2D::Scale(flipX ? -1.f : 1.f, flipY ? -1.f : 1.f);
  if (!toTarget.finite() || std::fabs(toTarget.determinant()) < 1e-12f) return;

  const Vector2 size = s.size();
  const Rect local(-s.pivot().x * size.x, -s.pivot().y * size.y, size.x, size.y);
  // Local y grows upwards, so yMax is the top edge; the corners run from top left to top right,
  // bottom right and bottom left.
  const Vector2 corners[4] = {toTarget.Apply({local.xMin(), local.yMax()}), toTarget.Apply({local.xMax(), local.yMax()}),
                              toTarget.Apply({local.xMax(), local.yMin()}), toTarget.Apply({local.xMin(), local.yMin()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  const ClipRect& clip = context.list.currentClip();
  if (!(x1 > clip.x0 && x0 < clip.x1 && y1 > clip.y0 && y0 < clip.y1)) return;

  const RectInt r = s.rect();
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const UvRect uv{static_cast<float>(r.x) / tw, static_cast<float>(r.y) / th, static_cast<float>(r.x + r.width) / tw,
                  static_cast<float>(r.y + r.height) / th};
  context.list.AddQuad(&texture, corners, uv, color);
}

}  // namespace engine
