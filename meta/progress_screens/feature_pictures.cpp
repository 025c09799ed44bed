/*
 * Draws the round badge of a game feature pixel by pixel, at any size and without image files. A
 * table gives two colours and an emblem shape, and the shape is a signed distance: negative
 * inside, zero on the edge, positive outside. Taking the smaller of two distances joins shapes,
 * and taking the larger keeps their overlap. The picture function turns each distance into
 * coverage and lays four tinted layers over one another, from the rim up to the emblem.
 */
#include "meta/progress_screens/feature_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/color.h"

namespace {

using engine::Color32;

enum class Emblem { Flame, Trophy, Globe, Shields, Diamond, Bomb, Wheel, Clock, Splash, Hole, Cube, Burst, Scroll };

// Colours are written as 0xRRGGBB, the order in which Shade takes them apart.
struct Look {
  std::uint32_t badge;
  std::uint32_t emblem;
  Emblem shape;
};

Look LookOf(GameFeature feature) {
  switch (feature) {
    case GameFeature::Firemode: return {0xE65100, 0xFFD54F, Emblem::Flame};
    case GameFeature::WeeklyTournament: return {0x1565C0, 0xFFCA28, Emblem::Trophy};
    case GameFeature::GlobalTournament: return {0x00838F, 0xB2EBF2, Emblem::Globe};
    case GameFeature::TeamBattle: return {0xC62828, 0x90CAF9, Emblem::Shields};
    case GameFeature::MagicDiamond: return {0x6A1B9A, 0xE1BEE7, Emblem::Diamond};
    case GameFeature::BombBoost: return {0x37474F, 0xFF7043, Emblem::Bomb};
    case GameFeature::WoodenWheel: return {0x8D6E63, 0xFFE0B2, Emblem::Wheel};
    case GameFeature::TimeBoost: return {0x00ACC1, 0xFFFFFF, Emblem::Clock};
    case GameFeature::ColorBoost: return {0xD81B60, 0xFFF59D, Emblem::Splash};
    case GameFeature::HoleBoost: return {0x4527A0, 0x120A2A, Emblem::Hole};
    case GameFeature::SuperCubeBoost: return {0xF9A825, 0xFFFDE7, Emblem::Cube};
    case GameFeature::DiamondWheel: return {0x0277BD, 0x80D8FF, Emblem::Wheel};
    case GameFeature::PlasmaBurst: return {0x2E7D32, 0xCCFF90, Emblem::Burst};
    case GameFeature::Missions: return {0x5D4037, 0xFFF3E0, Emblem::Scroll};
    // A feature without a row of its own gets a white diamond on grey.
    default: return {0x757575, 0xFFFFFF, Emblem::Diamond};
  }
}

// Negative inside: the centre of a box with half sides of 0.38 gives -0.38.
float Box(float x, float y, float hx, float hy) { return std::max(std::abs(x) - hx, std::abs(y) - hy); }
float Disc(float x, float y, float r) { return std::hypot(x, y) - r; }

// Signed distance of the emblem at (x, y) in [-1, 1], y growing downwards.
float EmblemDistance(Emblem shape, float x, float y) {
  const float r = std::hypot(x, y), a = std::atan2(y, x);
  switch (shape) {
    case Emblem::Flame: {
      const float body = Disc(x, y - 0.18f, 0.36f);
      // The added 1 puts every point below y = 0.1 outside the tip, so there the disc alone forms
      // the flame.
      const float tip = std::abs(x) * 1.4f + (y + 0.05f) * 0.55f - 0.02f + (y > 0.1f ? 1.f : 0.f);
      return std::min(body, std::max(tip, -y - 0.62f));
    }
    case Emblem::Trophy:
      return std::min({std::max(Disc(x, y + 0.12f, 0.42f), y - 0.1f - 0.12f), Box(x, y + 0.25f, 0.08f, 0.16f),
                       Box(x, y - 0.46f, 0.3f, 0.07f)});
    case Emblem::Globe: {
      // The absolute value makes a band out of a circle: radius 0.48 with 0.05 to each side covers
      // 0.43 to 0.53.
      const float ring = std::abs(r - 0.48f) - 0.05f;
      // Stretching x by 2.2 squeezes the circle into an ellipse about 0.22 wide to each side, and
      // the next line cuts the lines off at the ring.
      const float lines = std::min(std::abs(y) - 0.04f, std::abs(std::hypot(x * 2.2f, y) - 0.48f) - 0.05f);
      return std::min(ring, std::max(lines, r - 0.48f));
    }
    case Emblem::Shields:
      return std::min(std::max(Box(x + 0.22f, y, 0.2f, 0.3f), Disc(x + 0.22f, y - 0.05f, 0.36f)),
                      std::max(Box(x - 0.22f, y, 0.2f, 0.3f), Disc(x - 0.22f, y - 0.05f, 0.36f)));
    case Emblem::Diamond: return std::abs(x) + std::abs(y) * 0.8f - 0.5f;
    case Emblem::Bomb: return std::min(Disc(x, y - 0.08f, 0.42f), Box(x - 0.24f, y + 0.42f, 0.06f, 0.14f));
    case Emblem::Wheel: {
      const float rim = std::abs(r - 0.52f) - 0.07f;
      // The sine is zero at eight angles, 45 degrees apart, and each gives a spoke.
      const float spokes = std::abs(std::sin(4.f * a)) * r - 0.05f;
      return std::min({rim, std::max(spokes, r - 0.52f), Disc(x, y, 0.12f)});
    }
    case Emblem::Clock: {
      const float rim = std::abs(r - 0.5f) - 0.06f;
      const float hands = std::min(Box(x, y + 0.17f, 0.04f, 0.2f), Box(x + 0.14f, y, 0.17f, 0.04f));
      return std::min(rim, hands);
    }
    // The radius swings between 0.26 and 0.5 six times round the centre.
    case Emblem::Splash: return r - (0.38f + 0.12f * std::cos(6.f * a));
    case Emblem::Hole: return std::abs(r - 0.34f) - 0.14f;
    case Emblem::Cube: return std::min(Box(x, y, 0.38f, 0.38f), 0.f) + std::max(Box(x, y, 0.38f, 0.38f), 0.f);
    // Eight rays reach 0.54 from a core of 0.28; the sixth power keeps them narrow.
    case Emblem::Burst: return r - (0.28f + 0.26f * std::pow(std::abs(std::cos(4.f * a)), 6.f));
    case Emblem::Scroll: return std::min(Box(x, y, 0.34f, 0.44f), Box(x, y - 0.44f, 0.42f, 0.06f));
  }
  return r - 0.5f;
}

void Blend(Color32& c, Color32 layer, float alpha) {
  // Callers pass a raw ramp that runs far beyond 0 and 1 away from an edge.
  alpha = std::clamp(alpha, 0.f, 1.f);
  const float a0 = c.a / 255.f, out = alpha + a0 * (1.f - alpha);
  // With both layers fully transparent, mix would divide by zero.
  if (out <= 0.f) return;
  auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround((a * a0 * (1.f - alpha) + b * alpha) / out));
  };
  c = Color32(mix(c.r, layer.r), mix(c.g, layer.g), mix(c.b, layer.b), static_cast<std::uint8_t>(std::lround(out * 255)));
}

Color32 Shade(std::uint32_t rgb, float f) {
  // Clamped before the cast: 0xF9 is 249, and at a factor of 1.4 it becomes about 349, which does
  // not fit a byte.
  auto ch = [f](std::uint32_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.f, 255.f)); };
  return Color32(ch((rgb >> 16) & 0xFF), ch((rgb >> 8) & 0xFF), ch(rgb & 0xFF));
}

}  // namespace

engine::Texture FeaturePicture(GameFeature feature, int size) {
  engine::Texture texture(size, size);
  const Look look = LookOf(feature);
  // One pixel's width in units of the badge: 1/32 at size 64. The ramps below use it to fade each
  // edge over one pixel, with half coverage exactly on the edge.
  const float half = size / 2.f, pixel = 1.f / half;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // The half samples the pixel's centre, so at size 64 the first column lies at about -0.984
      // and the picture stays symmetric.
      const float x = (px + 0.5f - half) / half, y = (py + 0.5f - half) / half;
      Color32& c = texture.At(px, py);
      // A badge with a darker rim and a soft light from the upper left.
      const float badge = std::hypot(x, y) - 0.92f;
      Blend(c, Shade(look.badge, 0.6f), 0.5f - badge / pixel);
      const float light = std::clamp(1.f - std::hypot(x + 0.35f, y + 0.4f) * 0.8f, 0.f, 1.f);
      // Adding 0.08 shrinks the disc from 0.92 to 0.84, which leaves the darker layer visible as
      // the rim.
      Blend(c, Shade(look.badge, 0.9f + 0.5f * light), 0.5f - (badge + 0.08f) / pixel);
      const float emblem = EmblemDistance(look.shape, x, y);
      // Reaches 0.05 beyond the emblem and has to be laid first, so that the emblem covers all but
      // that edge.
      Blend(c, Shade(look.badge, 0.35f), 0.5f - (emblem - 0.05f) / pixel);  // outline
      Blend(c, Shade(look.emblem, 0.85f + 0.3f * light), 0.5f - emblem / pixel);
    }
  }
  texture.MarkChanged();
  return texture;
}
