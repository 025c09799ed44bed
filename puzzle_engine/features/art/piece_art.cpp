/*
 * Paints the special pieces and their effects into textures at run time, from a few primitives:
 * discs, rings, lines and rectangles. A picture starts as a transparent 100 by 100 texture, takes
 * its shapes from back to front, and ends in ToSprite, which turns it into a sprite. Later shapes
 * land on top of earlier ones, so the order of the drawing calls is part of the picture. Make runs
 * the painters once and files the results by radius, colour or piece type.
 */
#include "puzzle_engine/features/art/piece_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture.h"

namespace {

constexpr int kSize = 100;
using engine::Color32;

// Indexed by colour number, so the order matters: entry 0 is the grey of a gem with no colour
// assigned yet.
const std::array<Color32, PieceArt::kColors> kPalette{Color32(170, 170, 180, 255), Color32(230, 60, 60, 255),
                                                      Color32(70, 190, 80, 255),   Color32(60, 120, 230, 255),
                                                      Color32(240, 200, 50, 255),  Color32(160, 80, 210, 255)};
const Color32 kWhite(255, 255, 255, 255), kInk(30, 30, 40, 255);

// Drops pixels outside the texture, which lets the shapes above it run over an edge without checks
// of their own.
void Put(engine::Texture& t, int x, int y, Color32 c) {
  if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) t.SetPixel(x, y, c);
}
// Walks the bounding box of the circle and keeps the pixels whose squared distance from the centre
// is at most r squared, which avoids a square root.
void Disc(engine::Texture& t, float cx, float cy, float r, Color32 c) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(t, x, y, c);
}
// The width grows inward from r: radius 26 with width 6 fills distances 20 to 26.
void Ring(engine::Texture& t, float cx, float cy, float r, float w, Color32 c) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      if (d <= r && d >= r - w) Put(t, x, y, c);
    }
}
void Line(engine::Texture& t, float x0, float y0, float x1, float y1, float w, Color32 c) {
  // One step more than the longer axis spans keeps neighbouring discs less than a pixel apart on
  // either axis, so the stroke has no gaps. It also keeps the count at 1 or more, so a line of no
  // length does not divide by zero. The shaft of Arrow, from 22 to 78, takes 57 steps.
  const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    // Stamping discs gives round ends that reach half the width beyond both end points.
    Disc(t, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, w / 2.f, c);
  }
}
// The right and bottom bounds are exclusive: 4 to 96 paints pixels 4 to 95.
void Rect(engine::Texture& t, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Put(t, x, y, c);
}
// Texture rows run top to bottom: y = 10 is near the top of the picture.
void Chevron(engine::Texture& t, float cx, float cy, float size, float w, Color32 c) {
  // The tip has the smaller y, so the chevron points up.
  Line(t, cx - size, cy + size / 2, cx, cy - size / 2, w, c);
  Line(t, cx, cy - size / 2, cx + size, cy + size / 2, w, c);
}
void Arrow(engine::Texture& t, float y, Color32 c) {
  Line(t, 22, y, 78, y, 9, c);
  Line(t, 78, y, 60, y - 16, 9, c);
  Line(t, 78, y, 60, y + 16, 9, c);
}

// The texture is taken by value and moved into the sprite, so the painter must be finished with
// it. At 100 pixels per unit a picture is one unit wide, pivoted at its centre.
PieceArt::SpritePtr ToSprite(engine::Texture t) {
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, PieceArt::kPixelsPerUnit);
}
engine::Texture Blank() { return engine::Texture(kSize, kSize, Color32(0, 0, 0, 0)); }

PieceArt::SpritePtr Bomb(int radius) {
  auto t = Blank();
  Disc(t, 50, 56, 36, Color32(40, 40, 55, 255));
  Disc(t, 38, 44, 9, Color32(110, 110, 130, 255));  // the shine
  Line(t, 62, 24, 74, 10, 6, Color32(150, 110, 60, 255));  // the fuse
  Disc(t, 76, 9, 6, Color32(255, 170, 40, 255));
  // One pip per radius step, in a row across the ball.
  const float gap = 13.f, first = 50.f - gap * static_cast<float>(radius - 1) / 2.f;
  // The row stays centred on x = 50 whatever the radius: radius 1 puts its pip at 50, radius 3 at
  // 37, 50 and 63.
  for (int i = 0; i < radius; ++i) Disc(t, first + gap * static_cast<float>(i), 64, 5.f, kWhite);
  return ToSprite(std::move(t));
}

// The colour indexes the palette unchecked and must be 0 to 5. Halving its channels gives a darker
// rim, 4 pixels wide where the inner disc leaves it uncovered.
PieceArt::SpritePtr Gem(int color, bool climbing, bool star) {
  auto t = Blank();
  const Color32 c = kPalette[static_cast<std::size_t>(color)];
  Disc(t, 50, 50, 38, Color32(c.r / 2, c.g / 2, c.b / 2, 255));
  Disc(t, 50, 50, 34, c);
  Disc(t, 38, 38, 8, Color32(255, 255, 255, 150));
  if (climbing) {
    Chevron(t, 50, 42, 16, 8, kWhite);
    Chevron(t, 50, 62, 16, 8, kWhite);
  }
  if (star) {
    for (int i = 0; i < 5; ++i) {
      // Starts a quarter turn back, which is straight up because y grows downward, and goes on in
      // steps of a fifth of a turn. The first ray ends at (50, 28).
      const float a = -1.5708f + 1.2566f * static_cast<float>(i);
      Line(t, 50, 52, 50 + 24 * std::cos(a), 52 + 24 * std::sin(a), 8, kWhite);
    }
    Disc(t, 50, 52, 8, kWhite);
  }
  return ToSprite(std::move(t));
}

PieceArt::SpritePtr Spawner() {
  auto t = Blank();
  Rect(t, 4, 4, kSize - 4, kSize - 4, Color32(40, 46, 70, 240));
  // Covers the middle of the larger tile and leaves a 6 pixel border of it.
  Rect(t, 10, 10, kSize - 10, kSize - 10, Color32(60, 70, 100, 240));
  Chevron(t, 50, 40, 22, 7, Color32(150, 230, 255, 255));
  Chevron(t, 50, 64, 22, 7, Color32(150, 230, 255, 160));
  return ToSprite(std::move(t));
}

// The glyph is picked by the exact type name; a name that matches no branch gets the ray, which is
// how RayRemover gets its picture.
PieceArt::SpritePtr Seeker(const std::string& type) {
  auto t = Blank();
  Disc(t, 50, 50, 40, Color32(245, 245, 250, 255));
  Disc(t, 50, 50, 36, Color32(70, 60, 110, 255));
  const Color32 g(255, 230, 120, 255);
  if (type == "ObjectiveRemover") {
    Ring(t, 50, 50, 26, 6, g);
    Ring(t, 50, 50, 15, 5, g);
    Disc(t, 50, 50, 5, g);
  } else if (type == "BlockerRemover") {
    Rect(t, 30, 30, 70, 70, g);
    Line(t, 34, 34, 66, 66, 7, kInk);
    Line(t, 66, 34, 34, 66, 7, kInk);
  } else if (type == "FirstBlockerRemover") {
    Arrow(t, 50, g);
  } else if (type == "StrongBlockerRemover") {
    Arrow(t, 32, g);
    Arrow(t, 50, g);
    Arrow(t, 68, g);
  } else if (type == "JumpingCracker") {
    Line(t, 60, 18, 38, 52, 8, g);
    Line(t, 38, 52, 62, 50, 8, g);
    Line(t, 62, 50, 40, 84, 8, g);
  } else if (type == "CrossRemover") {
    Line(t, 50, 20, 50, 80, 11, g);
    Line(t, 20, 50, 80, 50, 11, g);
  } else {  // the ray
    Line(t, 18, 50, 82, 50, 7, g);
    Disc(t, 22, 50, 9, g);
  }
  return ToSprite(std::move(t));
}

PieceArt::SpritePtr Burst(Color32 inner, Color32 outer, int rays) {
  auto t = Blank();
  for (int i = 0; i < rays; ++i) {
    const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(rays);
    Line(t, 50, 50, 50 + 46 * std::cos(a), 50 + 46 * std::sin(a), 8, outer);
  }
  // The discs go over the rays' inner ends, so only the parts beyond radius 30 show as spikes.
  Disc(t, 50, 50, 30, outer);
  Disc(t, 50, 50, 20, inner);
  return ToSprite(std::move(t));
}

}  // namespace

std::shared_ptr<const PieceArt> PieceArt::Make() {
  auto art = std::make_shared<PieceArt>();
  // Pushed in order of radius, so radius r sits at index r - 1.
  for (int r = 1; r <= 5; ++r) art->bombs.push_back(Bomb(r));
  // Both lists grow together, which keeps the index equal to the colour in each.
  for (int c = 0; c < kColors; ++c) {
    art->climbingGems.push_back(Gem(c, true, false));
    art->swappableRemovers.push_back(Gem(c, false, true));
  }
  art->climbingGemSpawner = Spawner();
  for (const char* type : {"ObjectiveRemover", "BlockerRemover", "FirstBlockerRemover", "StrongBlockerRemover",
                           "JumpingCracker", "CrossRemover", "RayRemover"})
    art->seekers.emplace_back(type, Seeker(type));
  art->blast = Burst(Color32(255, 250, 200, 255), Color32(255, 140, 40, 230), 12);
  {
    auto t = Blank();
    Ring(t, 50, 50, 46, 8, Color32(255, 255, 255, 220));
    // Radius 38 is where the ring's inner edge lies (46 - 8), so fill and ring meet without a gap.
    Disc(t, 50, 50, 38, Color32(255, 255, 255, 70));
    art->indicator = ToSprite(std::move(t));
  }
  art->spark = Burst(Color32(255, 255, 255, 255), Color32(255, 220, 90, 220), 8);
  {
    auto t = Blank();
    Disc(t, 50, 50, 44, Color32(150, 230, 255, 110));
    Disc(t, 50, 50, 28, Color32(220, 250, 255, 170));
    art->spawnGlow = ToSprite(std::move(t));
  }
  return art;
}
