/*
 * Paints the sprites for portals and the fluid receiver pixel by pixel into square textures. Small
 * helpers fill rectangles, rings, arrows and digits; Portal and Receiver layer them, so the order
 * of calls decides what ends up on top. Make builds the whole set, indexed by pair number, with
 * index 0 for the portal without a pair.
 */
#include "puzzle_engine/features/gravity/gravity_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/texture.h"

namespace {

// At 100 pixels per unit, a picture of this size covers exactly one unit.
constexpr int kSize = 100;

// Digits 0-9 as 3x5 bitmaps, rows top first, bit 2 the left column.
constexpr std::array<std::array<int, 5>, 10> kDigits{{{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7},
                                                      {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
                                                      {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7},
                                                      {7, 5, 7, 1, 7}}};

engine::Color32 ToColor32(engine::Color c, std::uint8_t alpha = 255) {
  // Adding 0.5 rounds to the nearest step instead of cutting off: 0.85 gives 216.75, then 217.25,
  // stored as 217.
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return engine::Color32(channel(c.r), channel(c.g), channel(c.b), alpha);
}

// The right and bottom edges are exclusive, so x from 8 to 16 paints 8 columns. Parts outside the
// texture are clipped, and a reversed range paints nothing.
void Fill(engine::Texture& t, int x0, int y0, int x1, int y1, engine::Color32 c) {
  for (int y = std::max(y0, 0); y < std::min(y1, t.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, t.width()); ++x) t.SetPixel(x, y, c);
}

// Both radii are inclusive, and an inner radius of 0 gives a filled disc. The loops cover kSize in
// both directions without clipping, so the texture must be at least that large.
void Ring(engine::Texture& t, float inner, float outer, engine::Color32 c) {
  const float centre = (kSize - 1) / 2.f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x - centre, y - centre);
      if (d >= inner && d <= outer) t.SetPixel(x, y, c);
    }
}

// A downward arrow (texture rows grow downward) with its tip at tipY.
void ArrowDown(engine::Texture& t, int tipY, int length, engine::Color32 c) {
  const int cx = kSize / 2;
  Fill(t, cx - 4, tipY - length, cx + 4, tipY - 8, c);
  // The head narrows by one pixel on each side per row, from 28 wide at tipY - 14 to 2 wide at
  // tipY - 1. The shaft runs 6 rows into it, so no gap shows.
  for (int i = 0; i < 14; ++i) Fill(t, cx - 14 + i, tipY - 14 + i, cx + 14 - i, tipY - 13 + i, c);
}

// The number in 3x5 digits of `scale` pixels, centred on (cx, cy), with a dark outline.
void Number(engine::Texture& t, int number, int cx, int cy, int scale, engine::Color32 c) {
  // The number must not be negative, because each character is used as an index into the digits.
  const std::string text = std::to_string(number);
  // A digit takes three columns plus one of spacing, and the last spacing is dropped: 16 at scale
  // 7 is 2 * 28 - 7 = 49 pixels wide.
  const int width = static_cast<int>(text.size()) * 4 * scale - scale;
  const int left = cx - width / 2, top = cy - 5 * scale / 2;
  // All outlines are painted before any fill; in a single pass the outline of one block would
  // cover the edge of the block before it.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto& rows = kDigits[static_cast<std::size_t>(text[i] - '0')];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (rows[static_cast<std::size_t>(row)] & (4 >> col)) {
            const int x = left + static_cast<int>(i) * 4 * scale + col * scale, y = top + row * scale;
            if (pass == 0)
              Fill(t, x - 2, y - 2, x + scale + 2, y + scale + 2, engine::Color32(20, 20, 30, 255));
            else
              Fill(t, x, y, x + scale, y + scale, c);
          }
    }
}

std::shared_ptr<const engine::Sprite> ToSprite(engine::Texture t) {
  // Must come before the move, after which t no longer holds the picture.
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, GravityArt::kPixelsPerUnit);
}

std::shared_ptr<const engine::Sprite> Portal(int pair, bool entrance) {
  engine::Texture t(kSize, kSize, engine::Color32(0, 0, 0, 0));
  const engine::Color32 colour = ToColor32(GravityArt::PairColor(pair));
  // The entrance is a deep well (a filled dark centre), the exit an open ring.
  if (entrance) Ring(t, 0.f, 40.f, engine::Color32(25, 20, 45, 230));
  Ring(t, 34.f, 47.f, colour);
  Ring(t, 30.f, 34.f, engine::Color32(255, 255, 255, 200));
  if (entrance)
    ArrowDown(t, 26, 22, colour);  // into the well, above the number
  else
    ArrowDown(t, 96, 24, colour);  // out of the ring, below it
  // The centre leaves room for the arrow: at 62 the digits fill rows 45 to 79, below the entrance
  // arrow, which ends at row 25; at 48 they fill rows 31 to 65, above the exit arrow, which starts
  // at row 72.
  if (pair > 0) Number(t, pair, kSize / 2, entrance ? 62 : 48, 7, engine::Color32(255, 255, 255, 255));
  return ToSprite(std::move(t));
}

std::shared_ptr<const engine::Sprite> Receiver() {
  engine::Texture t(kSize, kSize, engine::Color32(0, 0, 0, 0));
  const engine::Color32 rim(40, 150, 210, 255), water(120, 200, 240, 220);
  Fill(t, 8, 40, 92, 92, water);
  Fill(t, 8, 40, 16, 92, rim);
  Fill(t, 84, 40, 92, 92, rim);
  Fill(t, 8, 84, 92, 92, rim);
  ArrowDown(t, 78, 70, engine::Color32(20, 60, 120, 255));
  return ToSprite(std::move(t));
}

}  // namespace

engine::Color GravityArt::PairColor(int pair) {
  if (pair <= 0) return engine::Color::gray();
  static constexpr std::array<engine::Color, 8> kPalette{
      engine::Color{0.95f, 0.55f, 0.1f, 1.f}, engine::Color{0.2f, 0.75f, 0.95f, 1.f},
      engine::Color{0.85f, 0.25f, 0.85f, 1.f}, engine::Color{0.35f, 0.85f, 0.3f, 1.f},
      engine::Color{0.95f, 0.85f, 0.2f, 1.f},  engine::Color{0.9f, 0.3f, 0.3f, 1.f},
      engine::Color{0.55f, 0.5f, 1.f, 1.f},    engine::Color{0.3f, 0.9f, 0.75f, 1.f}};
  // Pair 9 gets the colour of pair 1, since (9 - 1) % 8 is 0; the painted number tells them apart.
  return kPalette[static_cast<std::size_t>(pair - 1) % kPalette.size()];
}

std::shared_ptr<const GravityArt> GravityArt::Make() {
  auto art = std::make_shared<GravityArt>();
  for (int pair = 0; pair <= kPairs; ++pair) {
    art->entrances.push_back(Portal(pair, true));
    art->exits.push_back(Portal(pair, false));
  }
  art->receiver = Receiver();
  // Needs at least one numbered pair, since index 0 is the grey portal.
  art->portalGroup = art->entrances[1];
  return art;
}
