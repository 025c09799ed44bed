/*
 * Paints the special gems and their effects into textures at run time. The coloured gems share
 * GemBase, which lays down rim, body and shine, and then add a white or dark mark that tells the
 * kind apart; the rainbow is computed pixel by pixel instead. ToSprite ends the work on a picture
 * by moving its texture into a sprite. Make builds the gem lists in colour order, so a colour
 * number is also the index.
 */
#include "puzzle_engine/features/art/special_gem_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture.h"

namespace {

constexpr int kSize = 100;
using engine::Color32;

// The same six values in the same order as the palette in the piece art, so a colour number looks
// alike on both; change them together.
const std::array<Color32, SpecialGemArt::kColors> kPalette{Color32(170, 170, 180, 255), Color32(230, 60, 60, 255),
                                                           Color32(70, 190, 80, 255),   Color32(60, 120, 230, 255),
                                                           Color32(240, 200, 50, 255),  Color32(160, 80, 210, 255)};
const Color32 kWhite(255, 255, 255, 255);

// Clips to the texture, so shapes may cross its edge.
void Put(engine::Texture& t, int x, int y, Color32 c) {
  if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) t.SetPixel(x, y, c);
}
void Disc(engine::Texture& t, float cx, float cy, float r, Color32 c) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(t, x, y, c);
}
void Line(engine::Texture& t, float x0, float y0, float x1, float y1, float w, Color32 c) {
  // Spaces the discs less than a pixel apart along either axis, and never gives zero steps, which
  // the division below relies on.
  const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    Disc(t, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, w / 2.f, c);
  }
}

SpecialGemArt::SpritePtr ToSprite(engine::Texture t) {
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, SpecialGemArt::kPixelsPerUnit);
}
engine::Texture Blank() { return engine::Texture(kSize, kSize, Color32(0, 0, 0, 0)); }

// Returns the bare texture, not a sprite, so that the caller can still draw its mark on top. The
// colour must be 0 to 5, as the lookup is unchecked.
engine::Texture GemBase(int color) {
  auto t = Blank();
  const Color32 c = kPalette[static_cast<std::size_t>(color)];
  Disc(t, 50, 50, 40, Color32(c.r / 2, c.g / 2, c.b / 2, 255));
  Disc(t, 50, 50, 36, c);
  Disc(t, 37, 37, 7, Color32(255, 255, 255, 140));
  return t;
}

// A white bar with an arrowhead at each end, across (horizontal) or upright.
SpecialGemArt::SpritePtr LineGem(int color, bool horizontal) {
  auto t = GemBase(color);
  // Swaps the coordinates for the upright gem, so one set of strokes serves both: the point 16
  // along and 50 across is (16, 50) when horizontal and (50, 16) when vertical.
  const auto at = [horizontal](float along, float across) {
    return horizontal ? std::array<float, 2>{along, across} : std::array<float, 2>{across, along};
  };
  const auto line = [&](float a0, float c0, float a1, float c1, float w) {
    const auto p = at(a0, c0), q = at(a1, c1);
    Line(t, p[0], p[1], q[0], q[1], w, kWhite);
  };
  line(16, 50, 84, 50, 10);
  line(16, 50, 32, 34, 8);
  line(16, 50, 32, 66, 8);
  line(84, 50, 68, 34, 8);
  line(84, 50, 68, 66, 8);
  return ToSprite(std::move(t));
}

SpecialGemArt::SpritePtr BombGem(int color) {
  auto t = GemBase(color);
  Disc(t, 50, 52, 20, Color32(35, 35, 50, 255));
  for (int i = 0; i < 8; ++i) {
    // An eighth of a turn per spoke. The spokes reach 13 plus half their width, 15 in all, and so
    // stay inside the dark core of radius 20.
    const float a = 0.7854f * static_cast<float>(i);
    Line(t, 50, 52, 50 + 13 * std::cos(a), 52 + 13 * std::sin(a), 4, Color32(255, 200, 80, 255));
  }
  Disc(t, 50, 52, 5, kWhite);
  return ToSprite(std::move(t));
}

SpecialGemArt::SpritePtr FreeMoveGem(int color) {
  auto t = GemBase(color);
  Line(t, 50, 26, 50, 74, 13, kWhite);
  Line(t, 26, 50, 74, 50, 13, kWhite);
  return ToSprite(std::move(t));
}

// Six sectors of the five colours and white around a white core.
SpecialGemArt::SpritePtr Rainbow() {
  auto t = Blank();
  // Colour 0 is left out, since it stands for a gem with no colour yet; white takes the sixth
  // sector.
  const std::array<Color32, 6> sectors{kPalette[1], kPalette[4], kPalette[2], kPalette[3], kPalette[5], kWhite};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) - 50.f, dy = static_cast<float>(y) - 50.f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Pixels beyond 42 keep the transparent background, and those from 38 to 42 form the dark
      // rim.
      if (d > 42) continue;
      if (d > 38) {
        Put(t, x, y, Color32(40, 40, 55, 255));
        continue;
      }
      // Shifts the range of atan2 from -pi to pi up to 0 to two pi, so the sector number cannot
      // come from a negative angle.
      const float angle = std::atan2(dy, dx) + 3.14159f;
      // Straight below the centre the angle is about 4.71, which scales to 4.5 and picks sector 4,
      // palette colour 5. The modulo keeps the index below six even if rounding reached 6.
      const auto sector = static_cast<std::size_t>(angle / 6.28319f * 6.f) % sectors.size();
      Put(t, x, y, sectors[sector]);
    }
  Disc(t, 50, 50, 12, kWhite);
  Disc(t, 50, 50, 7, Color32(40, 40, 55, 255));
  return ToSprite(std::move(t));
}

SpecialGemArt::SpritePtr Burst(Color32 inner, Color32 outer, int rays, float reach) {
  auto t = Blank();
  for (int i = 0; i < rays; ++i) {
    const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(rays);
    Line(t, 50, 50, 50 + reach * std::cos(a), 50 + reach * std::sin(a), 7, outer);
  }
  Disc(t, 50, 50, reach * 0.6f, outer);
  Disc(t, 50, 50, reach * 0.4f, inner);
  return ToSprite(std::move(t));
}

}  // namespace

std::shared_ptr<const SpecialGemArt> SpecialGemArt::Make() {
  auto art = std::make_shared<SpecialGemArt>();
  for (int c = 0; c < kColors; ++c) {
    art->lineGemsH.push_back(LineGem(c, true));
    art->lineGemsV.push_back(LineGem(c, false));
    art->bombGems.push_back(BombGem(c));
    art->freeMoveGems.push_back(FreeMoveGem(c));
  }
  art->rainbow = Rainbow();
  art->smallBlast = Burst(Color32(255, 250, 210, 255), Color32(255, 150, 50, 230), 10, 34);
  art->bigBlast = Burst(Color32(255, 250, 210, 255), Color32(255, 110, 30, 230), 16, 48);
  art->particles = Burst(Color32(255, 255, 255, 255), Color32(200, 160, 255, 220), 8, 26);
  return art;
}
