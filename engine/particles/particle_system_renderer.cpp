/*
 * Turns the particles of the system on the same object into pixel-space quads. Each one goes from
 * world position to target, through the clip test, and into the draw list with a shared texture
 * rectangle. Particles are only read here, so moving and ageing them has to happen before the
 * draw.
 */
#include "engine/particles/particle_system_renderer.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_generators.h"

namespace engine {

void ParticleSystemRenderer::Emit(DrawContext& context) {
  auto system = gameObject().GetComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  if (!sprite && !fallback_) fallback_ = Sprite::Create(TextureGenerators::Disc(32, Color::white(), 10.f));
  const Sprite& shown = sprite ? *sprite : *fallback_;
  const Texture& texture = shown.texture();
  const RectInt r = shown.rect();
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const UvRect uv{static_cast<float>(r.x) / tw, static_cast<float>(r.y) / th, static_cast<float>(r.x + r.width) / tw,
                  static_cast<float>(r.y + r.height) / th};
  const ClipRect& clip = context.list.currentClip();
  const BlendMode before = context.list.blend();
  context.list.SetBlend(blend);
  for (const Particle& p : system->particles()) {
    // The negated comparisons also skip a NaN alpha or size.
    if (!(p.color.a > 0.f) || !(p.size > 0.f)) continue;
    const Vector2 c = context.view.WorldToTarget(system->WorldPosition(p));
    // Half the edge in pixels: size 1 at 10 pixels a unit gives 5, so a centre at 20 spans 15 to
    // 25.
    const float h = 0.5f * p.size * context.view.pixelsPerUnit;
    if (!(c.x + h > clip.x0 && c.x - h < clip.x1 && c.y + h > clip.y0 && c.y - h < clip.y1)) continue;
    const Vector2 corners[4] = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
    context.list.AddQuad(&texture, corners, uv, p.color);
  }
  // Without this the blend set above would carry over to whatever the caller draws next.
  context.list.SetBlend(before);
}

}  // namespace engine
