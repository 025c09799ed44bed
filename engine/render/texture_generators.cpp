/*
 * Draws shapes by measuring, for each pixel centre, the signed distance to an outline, negative
 * inside and positive outside. Coverage turns that distance into alpha, and the colour goes into
 * the texture with it. Rectangles, discs and gems share this path; gems also use distances to
 * place their rim and inner facet. Filled and VerticalGradient need no outline and write colours
 * directly.
 */
#include "engine/render/texture_generators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float Coverage(float distance, float softness) {
  // Zero, negative and NaN softness all land here, which gives a hard edge and avoids the
  // division. Otherwise the ramp is centred on the outline: with softness 2, distance -1 gives 1,
  // 0 gives 0.5 and 1 gives 0.
  if (!(softness > 0.f)) return distance <= 0.f ? 1.f : 0.f;
  return std::clamp(0.5f - distance / softness, 0.f, 1.f);
}

float SmoothStep(float edge0, float edge1, float x) {
  // The edges must differ, or this divides by zero.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Measures from an inner box shrunk by the radius, then subtracts the radius. For half sizes 10 x
// 5, radius 2 and point (10, 0): qx = 2, qy = -3, outside = 2, so the result is 0, on the edge.
// The min term supplies the negative depth inside the inner box.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
  radius = std::clamp(radius, 0.f, std::min(halfW, halfH));
  const float qx = std::fabs(px) - (halfW - radius);
  const float qy = std::fabs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// A regular polygon of the given apothem; the first edge normal points at angle `start`.
float PolygonDistance(float px, float py, int sides, float apothem, float start) {
  float d = -1e30f;
  for (int i = 0; i < sides; ++i) {
    const float angle = start + 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    // A point is inside only if it is behind every edge, so the largest edge distance decides.
    // Beyond a corner this is less than the true distance.
    d = std::max(d, px * std::cos(angle) + py * std::sin(angle) - apothem);
  }
  return d;
}

// Signed distance in pixels to the outline of a gem of half-size r centred at the origin
// (y up).
float GemDistance(GemShape shape, float x, float y, float r) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (shape) {
    case GemShape::Round: return std::hypot(x, y) - r;
    case GemShape::Square: return RoundedBoxDistance(x, y, r * 0.9f, r * 0.9f, r * 0.3f);
    case GemShape::Diamond: return PolygonDistance(x / 0.82f, y, 4, r * std::cos(pi / 4.f), pi / 4.f);
    // A corner is apothem / cos(pi / sides) from the centre, so this factor puts the corners at r.
    case GemShape::Hexagon: return PolygonDistance(x, y, 6, r * std::cos(pi / 6.f), 0.f);
    case GemShape::Triangle: {
      // Pointing up, moved down so it sits visually centred.
      const float shifted = y + r * 0.18f;
      // The first normal points down, giving a flat base. Corners lie at 2 * 0.62 r, so after the
      // shift the tip is at 1.06 r and the base at -0.8 r.
      return PolygonDistance(x, shifted, 3, r * 0.62f, -pi / 2.f);
    }
    case GemShape::Octagon: return PolygonDistance(x, y, 8, r * std::cos(pi / 8.f), 0.f);
  }
  return std::hypot(x, y) - r;
}

}  // namespace

Texture TextureGenerators::Filled(int width, int height, Color color) {
  return Texture(width, height, color.ToColor32());
}

Texture TextureGenerators::RoundedRect(int width, int height, float radius, Color color, float softness) {
  Texture texture(width, height);
  // Pulled in by half the softness so that the fade ends at the texture border: width 40, softness
  // 1 gives 19.5, and coverage reaches 0 at 20.
  const float halfW = static_cast<float>(width) * 0.5f - softness * 0.5f;
  const float halfH = static_cast<float>(height) * 0.5f - softness * 0.5f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f;
      const float py = static_cast<float>(y) + 0.5f - static_cast<float>(height) * 0.5f;
      const float alpha = Coverage(RoundedBoxDistance(px, py, halfW, halfH, radius), softness);
      texture.At(x, y) = color.WithAlpha(color.a * alpha).ToColor32();
    }
  return texture;
}

Texture TextureGenerators::Disc(int diameter, Color color, float softness) {
  Texture texture(diameter, diameter);
  const float centre = static_cast<float>(diameter) * 0.5f;
  const float radius = centre - softness * 0.5f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
      texture.At(x, y) = color.WithAlpha(color.a * Coverage(d - radius, softness)).ToColor32();
    }
  return texture;
}

Texture TextureGenerators::VerticalGradient(int width, int height, Color top, Color bottom) {
  Texture texture(width, height);
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the last row exactly the bottom colour; a single row takes the
    // top colour and avoids 0 / 0.
    const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
    const Color32 c = Color::Lerp(top, bottom, t).ToColor32();
    for (int x = 0; x < width; ++x) texture.At(x, y) = c;
  }
  return texture;
}

Texture TextureGenerators::Gem(int size, GemShape shape, Color color) {
  Texture texture(size, size);
  const float s = static_cast<float>(size);
  const float r = s * 0.5f - 1.5f;  // room for the anti-aliased edge
  // 6 % of the size from 25 pixels up, 1.5 below that. The colour change to the rim is centred
  // this far inside the outline.
  const float rim = std::max(1.5f, s * 0.06f);
  const Color light = color.Lighter(0.3f);
  const Color dark = color.Lighter(-0.3f);
  const Color rimColor = color.Lighter(-0.5f);
  const Color facet = color.Lighter(0.22f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = static_cast<float>(x) + 0.5f - s * 0.5f;
      const float py = s * 0.5f - (static_cast<float>(y) + 0.5f);  // y up
      const float d = GemDistance(shape, px, py, r);
      const float alpha = Coverage(d, 1.2f);

      // Lit from above: lighter at the top, darker at the bottom.
      Color c = Color::Lerp(light, dark, 0.5f - py / (2.f * r));
      // Inner facet: the same outline at 55 %.
      const float inner = GemDistance(shape, px / 0.55f, (py - r * 0.06f) / 0.55f, r) * 0.55f;
      // The coordinates were divided by 0.55 to shrink the outline, so the distance was multiplied
      // by 0.55 to be in pixels again; otherwise this 1.5 pixel edge would come out too sharp.
      c = Color::Lerp(c, facet, 0.85f * Coverage(inner, 1.5f));
      // Rim.
      c = Color::Lerp(c, rimColor, SmoothStep(-rim - 1.f, -rim + 1.f, d));
      // Glint at the upper left.
      const float gx = (px + r * 0.28f) / (r * 0.24f);
      const float gy = (py - r * 0.36f) / (r * 0.13f);
      // 1 at the centre of an ellipse 0.24 r by 0.13 r in half-size, falling to 0 at its border.
      const float glint = std::clamp(1.f - std::hypot(gx, gy), 0.f, 1.f);
      c = Color::Lerp(c, Color::white(), 0.8f * SmoothStep(0.f, 0.35f, glint));

      // Alpha is set last from the argument and the outline, so the blends above affect only the
      // colour.
      texture.At(x, y) = c.WithAlpha(color.a * alpha).ToColor32();
    }
  return texture;
}

}  // namespace engine
