/*
 * Draws a reward kind's icon pixel by pixel into a square texture. The kind selects a colour and a
 * shape, the distance from each pixel to the shape's edge becomes a coverage, and the coverage
 * blends a colour over what is already there. Layers go from back to front: ring, second figure,
 * main figure, spokes and hub. The result depends on the kind and size alone, and no state is kept
 * between calls.
 */
#include "meta/rewards/reward_icons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"

namespace {

using engine::Color32;

struct Style {
  std::uint32_t rgb;
  int shape;  // 0 disc, 1 diamond, 2 square, 3 heart, 4 star
};

// Kinds that share a style are told apart later by the ring or the second figure, as with the
// three life kinds. A kind without a case becomes a grey disc.
Style StyleOf(RewardType type) {
  switch (type) {
    case RewardType::Lives:
    case RewardType::LivesMult:
    case RewardType::UnlimitedLife: return {0xE53950, 3};
    case RewardType::Gold: return {0xFFD54F, 1};
    case RewardType::Coins: return {0xF5B301, 0};
    case RewardType::Bomb:
    case RewardType::UnlimitedBomb: return {0x37474F, 0};
    case RewardType::Time:
    case RewardType::UnlimitedTime: return {0x26C6DA, 0};
    case RewardType::Color:
    case RewardType::UnlimitedColor: return {0xEC407A, 1};
    case RewardType::EnhancedColor: return {0xFF80AB, 1};
    case RewardType::Hole:
    case RewardType::UnlimitedHole: return {0x4A148C, 0};
    case RewardType::EnhancedHole: return {0x7C4DFF, 0};
    case RewardType::Sort:
    case RewardType::UnlimitedSort: return {0xFF8F00, 2};
    case RewardType::EnhancedSort: return {0xFFCA28, 2};
    case RewardType::WoodSpin: return {0xA1672E, 0};
    case RewardType::DiamondSpin: return {0x40C4FF, 0};
    case RewardType::DoubleXp: return {0x4CAF50, 4};
    default: return {0x9E9E9E, 0};
  }
}

// Signed distance (in units of the half size, negative inside) of the shape at (x, y) in [-1, 1].
float ShapeDistance(int shape, float x, float y) {
  switch (shape) {
    // With the 0.08 rim added in RewardIcon the diamond reaches 0.98, just inside the tile.
    case 1: return (std::abs(x) + std::abs(y)) - 0.9f;
    case 2: return std::max(std::abs(x), std::abs(y)) - 0.72f;
    case 3: {  // two lobes and a point
      const float lobe = std::min(std::hypot(x + 0.36f, y + 0.25f), std::hypot(x - 0.36f, y + 0.25f)) - 0.42f;
      const float point = (std::abs(x) * 0.9f + (y + 0.05f) * 0.75f) - 0.62f;
      // The max cuts the wedge off above y = -0.3, so it does not rise past the lobes; the min
      // then joins both parts.
      return std::min(lobe, std::max(point, -y - 0.3f));
    }
    case 4: {  // five-pointed star
      const float angle = std::atan2(y, x);
      const float r = std::hypot(x, y);
      // The outline's radius swings between 0.2 and 0.9 with five peaks, and the quarter turn puts
      // one peak at negative y, the side of the heart's lobes. The result is a radial difference,
      // not a true distance.
      const float spike = 0.55f + 0.35f * std::cos(5.0f * (angle + 1.5707963f));
      return r - spike;
    }
    default: return std::hypot(x, y) - 0.85f;
  }
}

// Puts a layer over c with plain, not premultiplied, alpha. On a clear pixel, alpha 0.5 gives the
// layer's full colour with an alpha of 128.
void Blend(Color32& c, Color32 layer, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  const float a0 = c.a / 255.0f, out = alpha + a0 * (1.0f - alpha);
  // Both are fully clear; going on would divide by zero.
  if (out <= 0.0f) return;
  auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround((a * a0 * (1.0f - alpha) + b * alpha) / out));
  };
  c = Color32(mix(c.r, layer.r), mix(c.g, layer.g), mix(c.b, layer.b), static_cast<std::uint8_t>(std::lround(out * 255)));
}

// A factor above 1 brightens until a channel stops at 255: 229 * 1.5 gives 255.
Color32 Shade(std::uint32_t rgb, float f) {
  auto ch = [f](std::uint32_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
  return Color32(ch((rgb >> 16) & 0xFF), ch((rgb >> 8) & 0xFF), ch(rgb & 0xFF));
}

// Relies on the unlimited kinds standing together in the enum.
bool IsTimed(RewardType type) {
  return (type >= RewardType::UnlimitedLife && type <= RewardType::UnlimitedSort) || type == RewardType::DoubleXp;
}

}  // namespace

engine::Texture RewardIcon(RewardType type, int size) {
  engine::Texture texture(size, size);
  const Style style = StyleOf(type);
  const float half = size / 2.0f;
  // One pixel's width in shape units, 1/48 for a size of 96.
  const float pixel = 1.0f / half;
  const bool ring = IsTimed(type);
  const bool spokes = type == RewardType::WoodSpin || type == RewardType::DiamondSpin;
  const bool twin = type == RewardType::LivesMult;
  // A larger scale shrinks the figure: the disc's 0.85 becomes about 0.65, which clears the ring's
  // inner edge at 0.83.
  const float scale = ring ? 1.3f : 1.0f;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = (px + 0.5f - half) / half, y = (py + 0.5f - half) / half;
      Color32& c = texture.At(px, py);
      if (ring) {
        const float d = std::abs(std::hypot(x, y) - 0.9f) - 0.07f;
        // Half coverage on the edge itself, full from half a pixel inside and none from half a
        // pixel outside; Blend clamps the rest.
        Blend(c, Color32(255, 255, 255), 0.5f - d / pixel);
      }
      auto paint = [&](float ox, float oy, float s, float light) {
        const float sx = (x - ox) * s, sy = (y - oy) * s;
        const float d = ShapeDistance(style.shape, sx, sy);
        // The dark rim is 0.08 wider and goes first, so the fill leaves its border showing.
        // Dividing by pixel * s keeps the edge one pixel soft at each scale.
        Blend(c, Shade(style.rgb, 0.55f), 0.5f - (d - 0.08f) / (pixel * s));
        const float shine = std::clamp(1.0f - std::hypot(sx + 0.3f, sy + 0.35f), 0.0f, 1.0f);
        Blend(c, Shade(style.rgb, light + 0.5f * shine), 0.5f - d / (pixel * s));
      };
      // Painted first and darker, so that it lies behind the main figure.
      if (twin) paint(0.22f, -0.18f, 1.5f, 0.75f);
      paint(twin ? -0.15f : 0.0f, twin ? 0.12f : 0.0f, twin ? 1.4f : scale, 1.0f);
      if (spokes) {
        const float r = std::hypot(x, y);
        const float angle = std::atan2(y, x);
        // Zero along eight directions 45 degrees apart; the factor r keeps the spokes from
        // widening outwards.
        const float spoke = std::abs(std::sin(4.0f * angle)) * r;
        if (r < 0.78f) Blend(c, Color32(255, 243, 224), 0.5f - (spoke - 0.05f) / pixel);
        Blend(c, Color32(255, 243, 224), 0.5f - (r - 0.16f) / pixel);
      }
    }
  }
  texture.MarkChanged();
  return texture;
}
