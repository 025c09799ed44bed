#pragma once
// Fills a frame with one sprite: every frame pixel whose centre maps into the sprite's
// rectangle gets the sampled texel, tinted, blended "over" what is there. Integer maths in
// premultiplied space; an axis-aligned sprite (the usual case) samples through per-column
// and per-row tables, a rotated one per pixel. The column table is kept between calls.
#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect_int.h"
#include "engine/render/texture.h"

namespace engine {

// Texel coordinates (u to the right, v downwards from the rectangle's top-left corner) to
// frame pixels (x to the right, y downwards): x = m00 u + m01 v + tx, y = m10 u + m11 v + ty.
struct TexelToPixel {
  float m00, m01, m10, m11, tx, ty;
};

class SpriteRasterizer {
 public:
  // Answers whether the sprite reached any pixel of the frame. A mapping that is not
  // invertible or not finite draws nothing.
  bool Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& map, Color tint);
  // Only the frame pixels inside clip change; blend says how.
  bool Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& map, Color tint, RectInt clip,
            BlendMode blend);
  // premultiplied: the texture's pixels with alpha already multiplied in (same layout), or
  // null to use the texture's own.
  bool Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& map, Color tint, RectInt clip,
            BlendMode blend, const Color32* premultiplied);

 private:
  template <bool kAdditive, bool kPremultiplied>
  bool DrawWith(Texture& frame, const Texture& texture, const Color32* texels, RectInt rect, const TexelToPixel& map,
                Color tint, RectInt clip);

  struct Column {
    int xa, xb;  // texel columns to blend (equal when sampling the nearest texel)
    int wx;      // weight of xb, 0..256
  };
  std::vector<Column> columns_;
  std::vector<std::uint32_t> mixedRow_;  // premultiplied lanes of one mixed texel row
  std::vector<int> runs_;                // per texel: first and last lane offset of its run of equal texels

};

}  // namespace engine
