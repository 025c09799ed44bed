#pragma once
// Art drawn in code: filled and rounded rectangles, soft discs, gradients and gem shapes.
// Edges are anti-aliased from a signed distance to the shape, softness pixels wide; colour
// is set on every pixel (alpha carries the shape), so scaled drawing shows no dark fringe.
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

// Outline of a generated gem; give each gem colour its own so colours stay distinguishable.
enum class GemShape : int { Round = 0, Square = 1, Diamond = 2, Hexagon = 3, Triangle = 4, Octagon = 5 };

class TextureGenerators {
 public:
  // ArgumentOutOfRangeException for sizes the texture limits refuse.
  static Texture Filled(int width, int height, Color color);
  static Texture RoundedRect(int width, int height, float radius, Color color, float softness = 1.f);
  static Texture Disc(int diameter, Color color, float softness = 1.f);
  static Texture VerticalGradient(int width, int height, Color top, Color bottom);
  // A shaded gem of size x size pixels: lit from the top, a darker rim, a lighter inner
  // facet and a glint.
  static Texture Gem(int size, GemShape shape, Color color);
};

}  // namespace engine
