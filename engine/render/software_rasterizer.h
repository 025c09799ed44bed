#pragma once
// The software back-end of the draw list: draws a DrawList into an RGBA texture, for
// headless runs and screenshots. Quads whose corners form a parallelogram with one tint
// (sprites, widget images, glyphs) take the sprite rasterizer's fast paths; other triangles
// are filled per pixel with interpolated texture coordinates and colours. Textures are
// sampled per their filter mode, clamped to their edges (a quad, to its texel rectangle).
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class SoftwareRasterizer {
 public:
  SoftwareRasterizer();

  // Resizes target to the list's size and draws every command in order. Pixels no command
  // reaches keep what target held (a list normally starts with a clear).
  void Draw(const DrawList& list, Texture& target);

 private:
  void DrawTriangles(const DrawList& list, const DrawCommand& command, Texture& target);
  bool DrawQuad(const DrawVertex* v, const Texture& texture, RectInt clip, BlendMode blend, Texture& target);
  void DrawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Texture& texture,
                    RectInt clip, BlendMode blend, Texture& target);

  Texture white_;
  SpriteRasterizer sprites_;
};

}  // namespace engine
