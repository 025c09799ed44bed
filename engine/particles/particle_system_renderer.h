#pragma once
// Draws the particles of the particle system on the same object through the draw list:
// one quad per particle, its size in world units, tinted by its colour, with the sprite
// (a soft white disc when none is set) and the blend mode (additive for glows).
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystemRenderer final : public Copyable<ParticleSystemRenderer, Renderable> {
 public:
  std::shared_ptr<const Sprite> sprite;
  BlendMode blend = BlendMode::Alpha;

  void Emit(DrawContext& context) override;

 private:
  std::shared_ptr<const Sprite> fallback_;
};

}  // namespace engine
