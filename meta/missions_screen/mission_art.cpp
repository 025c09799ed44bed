/*
 * Builds the mission icons, difficulty pictures and points markers from generated discs and gems.
 * Draw turns an Icon recipe into a texture by starting from a disc and blending gem textures onto
 * it with Stamp; the callers wrap that texture in a sprite. One table, kEntries, joins a sprite
 * name, its database slot and its recipe, so FillMissionSprites and MissionSprite agree on what
 * belongs to a name. Nothing is cached here: only the database slots keep a picture between calls.
 */
#include "meta/missions_screen/mission_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture_generators.h"

namespace {

using engine::GemShape;

// Source over destination, straight alpha.
void Stamp(engine::Texture& into, const engine::Texture& piece, int left, int top) {
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x) {
      const int tx = left + x, ty = top + y;
      // Pixels that fall outside the target are dropped, so left and top may be negative or push
      // the piece over an edge.
      if (tx < 0 || ty < 0 || tx >= into.width() || ty >= into.height()) continue;
      const engine::Color32 s = piece.At(x, y);
      if (s.a == 0) continue;
      engine::Color32& d = into.At(tx, ty);
      // Colours are weighted by their alpha and divided by the resulting alpha, because neither
      // texture is premultiplied. With s.a 128 over an opaque pixel, a is about 0.502 and outA is
      // 1, so source 200 over destination 100 gives 150 after truncation.
      const float a = s.a / 255.f, keep = 1.f - a;
      const float outA = a + (d.a / 255.f) * keep;
      auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
        if (outA <= 0.f) return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::clamp((sc * a + dc * (d.a / 255.f) * keep) / outA, 0.f, 255.f));
      };
      // The mix calls read d.a through the reference; they all run before the assignment, so they
      // still see the old alpha.
      d = engine::Color32{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(outA * 255.f)};
    }
}

// A soft backing disc with one to three gems on it.
struct Icon {
  std::uint32_t backing;
  GemShape shape;
  std::uint32_t gem;
  int gems;  // 1 to 3
};

engine::Texture Draw(const Icon& icon, int size = 96) {
  engine::Texture texture = engine::TextureGenerators::Disc(size, engine::Color::FromRgb(icon.backing));
  // Zero or a negative count also gives one gem. At size 96 the gem is 57 wide and starts at 19,
  // which leaves 20 on the far side.
  if (icon.gems <= 1) {
    Stamp(texture, engine::TextureGenerators::Gem(size * 3 / 5, icon.shape, engine::Color::FromRgb(icon.gem)), size / 5,
          size / 5);
    return texture;
  }
  const int piece = size * 2 / 5;
  const int count = std::min(icon.gems, 3);
  for (int i = 0; i < count; ++i) {
    // The gems sit evenly on a circle, starting at 270 degrees. At size 96 with three gems the
    // offsets truncate to centres (48,31), (62,56) and (34,56); each piece is 38 wide, so
    // neighbours overlap and later gems cover earlier ones.
    const float angle = 3.14159265f * (1.5f + 2.f * static_cast<float>(i) / static_cast<float>(count));
    const int cx = size / 2 + static_cast<int>(std::cos(angle) * size * 0.18f);
    const int cy = size / 2 + static_cast<int>(std::sin(angle) * size * 0.18f);
    Stamp(texture, engine::TextureGenerators::Gem(piece, icon.shape, engine::Color::FromRgb(icon.gem)), cx - piece / 2,
          cy - piece / 2);
  }
  return texture;
}

// The slot is a pointer to member, so one table row can address its sprite in whichever database
// it is applied to.
struct Entry {
  const char* name;
  std::shared_ptr<engine::Sprite> SpriteDatabase::*slot;
  Icon icon;
};

const Entry kEntries[] = {
    {"MissionBoost", &SpriteDatabase::MissionBoost, {0x5E35B1, GemShape::Hexagon, 0xFFCA28, 3}},
    {"MissionBomb", &SpriteDatabase::MissionBomb, {0x37474F, GemShape::Round, 0x212121, 1}},
    {"MissionColor", &SpriteDatabase::MissionColor, {0xAD1457, GemShape::Diamond, 0xFF80AB, 1}},
    {"MissionHole", &SpriteDatabase::MissionHole, {0x311B92, GemShape::Octagon, 0x7C4DFF, 1}},
    {"MissionSort", &SpriteDatabase::MissionSort, {0xE65100, GemShape::Square, 0xFFCA28, 1}},
    {"MissionTime", &SpriteDatabase::MissionTime, {0x00838F, GemShape::Hexagon, 0x80DEEA, 1}},
    {"MissionCoins", &SpriteDatabase::MissionCoins, {0xF57F17, GemShape::Round, 0xFFD54F, 3}},
    {"MissionDiamonds", &SpriteDatabase::MissionDiamonds, {0x1565C0, GemShape::Diamond, 0xE1F5FE, 3}},
    {"MissionFire", &SpriteDatabase::MissionFire, {0xBF360C, GemShape::Triangle, 0xFFAB40, 1}},
    {"MissionDiamondFire", &SpriteDatabase::MissionDiamondFire, {0xC62828, GemShape::Diamond, 0xFFE082, 1}},
    {"MissionGems", &SpriteDatabase::MissionGems, {0x4527A0, GemShape::Round, 0x4FC3F7, 3}},
    {"MissionGemBlue", &SpriteDatabase::MissionGemBlue, {0x90CAF9, GemShape::Round, 0x1E88E5, 1}},
    {"MissionGemRed", &SpriteDatabase::MissionGemRed, {0xEF9A9A, GemShape::Round, 0xE53935, 1}},
    {"MissionGemYellow", &SpriteDatabase::MissionGemYellow, {0xFFF59D, GemShape::Round, 0xFDD835, 1}},
    {"MissionGemPurple", &SpriteDatabase::MissionGemPurple, {0xCE93D8, GemShape::Round, 0x8E24AA, 1}},
    {"MissionGemGreen", &SpriteDatabase::MissionGemGreen, {0xA5D6A7, GemShape::Round, 0x43A047, 1}},
    {"MissionLife", &SpriteDatabase::MissionLife, {0xF8BBD0, GemShape::Round, 0xE53950, 1}},
    {"MissionMysteryBox", &SpriteDatabase::MissionMysteryBox, {0x6A1B9A, GemShape::Square, 0xCE93D8, 1}},
    {"MissionRounds", &SpriteDatabase::MissionRounds, {0x2E7D32, GemShape::Triangle, 0xC5E1A5, 3}},
    {"MissionWoodenWheel", &SpriteDatabase::MissionWoodenWheel, {0x8D6E63, GemShape::Octagon, 0xD7CCC8, 1}},
    {"MissionDiamondWheel", &SpriteDatabase::MissionDiamondWheel, {0x0277BD, GemShape::Octagon, 0xB3E5FC, 1}},
    {"MissionXP", &SpriteDatabase::MissionXP, {0x388E3C, GemShape::Triangle, 0x4CAF50, 1}},
};

}  // namespace

void FillMissionSprites(SpriteDatabase& sprites) {
  for (const Entry& e : kEntries) {
    // This must stay a reference: the new sprite is assigned through it into the database.
    auto& slot = sprites.*(e.slot);
    if (!slot) slot = engine::Sprite::Create(Draw(e.icon));
  }
}

namespace MissionArt {

std::shared_ptr<const engine::Sprite> MissionSprite(const std::string& name) {
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    if (SpriteDatabase* database = SpriteDatabase::Instance())
      if (auto& slot = database->*(e.slot)) return slot;
    // The drawn sprite is not stored in the slot, so while the slot stays empty each call draws
    // another one.
    return engine::Sprite::Create(Draw(e.icon));
  }
  return nullptr;
}

std::shared_ptr<const engine::Sprite> DifficultySprite(MissionDifficulty difficulty) {
  static const std::uint32_t backing[] = {0x66BB6A, 0x42A5F5, 0xEF5350};
  // The clamp keeps the array access in range: value 1 gives the second colour with two gems, and
  // a value of 7 is treated as 2 and gives three.
  const int index = std::clamp(static_cast<int>(difficulty), 0, 2);
  return engine::Sprite::Create(Draw({backing[index], GemShape::Diamond, 0xFFEB3B, index + 1}));
}

std::shared_ptr<const engine::Sprite> MarkerSprite(bool on) {
  return on ? engine::Sprite::Create(Draw({0xFFF3E0, GemShape::Diamond, 0xFFB300, 1}, 64))
            : engine::Sprite::Create(engine::TextureGenerators::Disc(64, engine::Color::FromRgb(0xD1C4E9)));
}

}  // namespace MissionArt
