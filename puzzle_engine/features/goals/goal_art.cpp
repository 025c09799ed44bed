/*
 * Draws the goal pictures pixel by pixel into textures and wraps each texture as a sprite. Make
 * runs the three painters, for tablets, growers and growth effects, and stores the results so that
 * a sprite is found by shape number, colour or hit points. The painters share the clipped fill,
 * the gem pasting and the colour and shape lookups, and keep no state between calls.
 */
#include "puzzle_engine/features/goals/goal_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/features/goals/hidden_shape.h"

namespace {

constexpr int kCell = 100;

// x1 and y1 are exclusive, and a rectangle reaching past an edge of the texture is cut there.
void Fill(engine::Texture& t, int x0, int y0, int x1, int y1, engine::Color32 c) {
  for (int y = std::max(y0, 0); y < std::min(y1, t.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, t.width()); ++x) t.SetPixel(x, y, c);
}

std::shared_ptr<const engine::Sprite> ToSprite(engine::Texture t, engine::Vector2 pivot) {
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), pivot, GoalArt::kPixelsPerUnit);
}

// The cells of the shape as one tablet: each cell inset a little, the gaps toward a
// neighbour of the same shape filled, a rim round the outside.
std::shared_ptr<const engine::Sprite> Shape(const HiddenShape::Shape& shape, int index) {
  // The size comes from the largest coordinates, so the cells must count from 0: cells (0,0) and
  // (1,0) give w = 2, h = 1 and a 200 x 100 texture.
  int w = 0, h = 0;
  for (const IntVector2 c : shape) {
    w = std::max(w, c.x + 1);
    h = std::max(h, c.y + 1);
  }
  const auto has = [&shape](int x, int y) {
    return std::find(shape.begin(), shape.end(), IntVector2(x, y)) != shape.end();
  };
  engine::Texture t(w * kCell, h * kCell, engine::Color32(0, 0, 0, 0));
  const engine::Color32 rim(110, 70, 20, 255), gold(245, 196, 70, 255), shine(255, 236, 160, 255);
  constexpr int inset = 8, border = 7;
  for (const IntVector2 c : shape) {
    const int top = (h - 1 - c.y) * kCell;  // texture rows run top-down
    const int left = c.x * kCell;
    // For those two cells the left rim spans x 8 to 100 and the right one 100 to 192, so they join
    // without a gap; the gold starts at 15, leaving 7 pixels of rim.
    const int x0 = left + (has(c.x - 1, c.y) ? 0 : inset), x1 = left + kCell - (has(c.x + 1, c.y) ? 0 : inset);
    const int y0 = top + (has(c.x, c.y + 1) ? 0 : inset), y1 = top + kCell - (has(c.x, c.y - 1) ? 0 : inset);
    Fill(t, x0, y0, x1, y1, rim);
    const int ix0 = left + (has(c.x - 1, c.y) ? 0 : inset + border);
    const int ix1 = left + kCell - (has(c.x + 1, c.y) ? 0 : inset + border);
    const int iy0 = top + (has(c.x, c.y + 1) ? 0 : inset + border);
    const int iy1 = top + kCell - (has(c.x, c.y - 1) ? 0 : inset + border);
    Fill(t, ix0, iy0, ix1, iy1, gold);
  }
  // A row of studs, as many as the shape's index + 1 up to 5, marks which one it is.
  const IntVector2 first = shape.front();
  // The studs sit in the shape's first listed cell, since a corner of the bounding box can be
  // empty.
  const int top = (h - 1 - first.y) * kCell, left = first.x * kCell;
  for (int i = 0; i <= std::min(index, 4); ++i) Fill(t, left + 22 + i * 12, top + 44, left + 30 + i * 12, top + 52, shine);
  return ToSprite(std::move(t), {0.f, 0.f});
}

engine::Color LookColor(int colour) {
  // Colours 1 to 5 sit at entries 0 to 4 of the table; 0 turns grey and anything else near white.
  if (colour >= 1 && colour <= 5) return BoardArt::kLooks[static_cast<std::size_t>(colour - 1)].color;
  return colour == 0 ? engine::Color::FromRgb(0x9E9E9E) : engine::Color::FromRgb(0xF5F5F5);
}

engine::GemShape LookShape(int colour) {
  if (colour >= 1 && colour <= 5) return BoardArt::kLooks[static_cast<std::size_t>(colour - 1)].shape;
  return engine::GemShape::Octagon;
}

void Paste(engine::Texture& into, const engine::Texture& gem, int x0, int y0) {
  for (int y = 0; y < gem.height(); ++y)
    for (int x = 0; x < gem.width(); ++x) {
      const engine::Color32 c = gem.GetPixel(x, y);
      // Nearly transparent pixels are skipped so that what lies below shows; the others overwrite
      // without blending. Just the right and bottom edges are clipped, so x0 and y0 must not be
      // negative.
      if (c.a > 20 && x0 + x < into.width() && y0 + y < into.height()) into.SetPixel(x0 + x, y0 + y, c);
    }
}

// The grower: a dark ring with its gem inside, one light notch per hit point left.
std::shared_ptr<const engine::Sprite> Grower(int colour, int hitpoints) {
  engine::Texture t(kCell, kCell, engine::Color32(0, 0, 0, 0));
  const float centre = (kCell - 1) / 2.f;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const float d = std::hypot(x - centre, y - centre);
      if (d <= 48.f && d >= 36.f) t.SetPixel(x, y, engine::Color32(40, 34, 52, 255));
    }
  Paste(t, engine::TextureGenerators::Gem(56, LookShape(colour), LookColor(colour)), 22, 22);
  for (int i = 0; i < hitpoints; ++i) {
    // The notches spread evenly about the ring's lower middle: two sit 0.35 radians to either
    // side, near (35, 88) and (63, 88), and 0 hit points draw none.
    const float angle = -1.5708f + 0.7f * static_cast<float>(i - (hitpoints - 1) / 2.f);
    const int x = static_cast<int>(centre + 42.f * std::cos(angle)), y = static_cast<int>(centre - 42.f * std::sin(angle));
    Fill(t, x - 5, y - 5, x + 5, y + 5, engine::Color32(250, 250, 230, 255));
  }
  return ToSprite(std::move(t), {0.5f, 0.5f});
}

std::shared_ptr<const engine::Sprite> Effect(int colour) {
  engine::Texture t = engine::TextureGenerators::Disc(48, LookColor(colour), 6.f);
  Paste(t, engine::TextureGenerators::Gem(24, LookShape(colour), engine::Color::white()), 12, 12);
  return ToSprite(std::move(t), {0.5f, 0.5f});
}

}  // namespace

std::shared_ptr<const GoalArt> GoalArt::Make() {
  auto art = std::make_shared<GoalArt>();
  for (std::size_t i = 0; i < HiddenShape::possibleShapes.size(); ++i) {
    auto sprite = std::const_pointer_cast<engine::Sprite>(Shape(HiddenShape::possibleShapes[i], static_cast<int>(i)));
    sprite->name = "HiddenShape" + std::to_string(i);
    art->hiddenShapes.push_back(sprite);
  }
  for (int c = 0; c < kColours; ++c) {
    // The bound is inclusive, giving three sprites, so the hit points index the list directly.
    for (int hp = 0; hp <= kGrowerHitpoints; ++hp) art->growers[static_cast<std::size_t>(c)].push_back(Grower(c, hp));
    art->growthEffects[static_cast<std::size_t>(c)] = Effect(c);
  }
  return art;
}
