#include "puzzle_engine/features/fields/field_art.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace {

constexpr int kSize = 100;

void Fill(engine::Texture& t, int x0, int y0, int x1, int y1, engine::Color32 c) {
  for (int y = std::max(y0, 0); y < std::min(y1, t.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, t.width()); ++x) t.SetPixel(x, y, c);
}

std::shared_ptr<const engine::Sprite> ToSprite(engine::Texture t) {
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, FieldArt::kPixelsPerUnit);
}

std::shared_ptr<const engine::Sprite> Hole() {
  engine::Texture t(kSize, kSize, engine::Color32(0, 0, 0, 0));
  Fill(t, 4, 4, kSize - 4, kSize - 4, engine::Color32(20, 24, 40, 235));
  Fill(t, 4, 4, kSize - 4, 12, engine::Color32(8, 10, 18, 245));  // the sunken top edge
  for (int i = 22; i < kSize - 22; ++i)
    for (int w = -3; w <= 3; ++w) {  // the cross: no cell here
      t.SetPixel(i, std::clamp(i + w, 0, kSize - 1), engine::Color32(70, 80, 110, 255));
      t.SetPixel(i, std::clamp(kSize - 1 - i + w, 0, kSize - 1), engine::Color32(70, 80, 110, 255));
    }
  return ToSprite(std::move(t));
}

std::shared_ptr<const engine::Sprite> Floor(int hitpoints) {
  engine::Texture t(kSize, kSize, engine::Color32(0, 0, 0, 0));
  const std::uint8_t shade = static_cast<std::uint8_t>(150 + 20 * std::min(hitpoints, 4));
  Fill(t, 3, 3, kSize - 3, kSize - 3, engine::Color32(shade, static_cast<std::uint8_t>(shade - 40), 90, 210));
  Fill(t, 3, 3, kSize - 3, 8, engine::Color32(255, 240, 200, 220));
  if (hitpoints == 0)  // the cracked floor: a zig-zag line
    for (int x = 15; x < kSize - 15; ++x) Fill(t, x, 50 + ((x / 8) % 2 ? 6 : -6), x + 1, 54 + ((x / 8) % 2 ? 6 : -6),
                                            engine::Color32(90, 60, 40, 255));
  // One square mark per hit point, in a row along the bottom.
  for (int i = 0; i < hitpoints; ++i) {
    const int x = 14 + i * 20;
    Fill(t, x, kSize - 26, x + 13, kSize - 13, engine::Color32(60, 35, 20, 255));
  }
  return ToSprite(std::move(t));
}

// The band toward each open side: L left, R right, U top, D bottom (row 0 is the top).
std::shared_ptr<const engine::Sprite> Border(int type, int variation) {
  engine::Texture t(kSize, kSize, engine::Color32(0, 0, 0, 0));
  const engine::Color32 band(250, 226, 160, 255), stud(150, 110, 60, 255);
  constexpr int w = 16;
  // The tile lies outside an open cell; the band sits on the side toward that cell.
  const bool l = type == 3 || type == 8 || type == 11, r = type == 7 || type == 9 || type == 10;
  const bool u = type == 5 || type == 8 || type == 9, d = type == 1 || type == 10 || type == 11;
  if (l) Fill(t, 0, 0, w, kSize, band);
  if (r) Fill(t, kSize - w, 0, kSize, kSize, band);
  if (u) Fill(t, 0, 0, kSize, w, band);
  if (d) Fill(t, 0, kSize - w, kSize, kSize, band);
  // Outer corners: only a diagonal neighbour is open, so a square in that corner.
  if (type == 0) Fill(t, kSize - w, kSize - w, kSize, kSize, band);
  if (type == 2) Fill(t, 0, kSize - w, w, kSize, band);
  if (type == 4) Fill(t, 0, 0, w, w, band);
  if (type == 6) Fill(t, kSize - w, 0, kSize, w, band);
  if (variation % 2 == 1)  // studs along the bands
    for (int i = 20; i < kSize - 10; i += 30) {
      if (l) Fill(t, 5, i, 11, i + 6, stud);
      if (r) Fill(t, kSize - 11, i, kSize - 5, i + 6, stud);
      if (u) Fill(t, i, 5, i + 6, 11, stud);
      if (d) Fill(t, i, kSize - 11, i + 6, kSize - 5, stud);
    }
  return ToSprite(std::move(t));
}

}  // namespace

std::shared_ptr<const FieldArt> FieldArt::Make() {
  auto art = std::make_shared<FieldArt>();
  art->hole = Hole();
  for (int i = 0; i <= kMaxHitpoints; ++i) art->backgroundField.push_back(Floor(i));
  for (int type = 0; type < kTileTypes; ++type)
    for (int v = 0; v < kVariations; ++v) art->border[static_cast<std::size_t>(type)].push_back(Border(type, v));
  return art;
}
