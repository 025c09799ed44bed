/*
 * Fills the empty slots of a sprite table with gems, discs and a bomb drawn in code, then passes
 * the table on for the shop and mission sprites. A slot filled beforehand is kept, so art set
 * earlier wins over the drawn one.
 */
#include "app/generated_sprites.h"

#include "app/bomb_icon.h"
#include "meta/missions_screen/mission_art.h"
#include "meta/shops/shop_art.h"
#include "engine/render/texture_generators.h"
#include "shell/helpers/sprite_database.h"

namespace {

// Made on first use: most screens show a few of these, none before the first screen.
using SpritePtr = SpriteDatabase::SpritePtr;

void Fill(SpritePtr& slot, engine::GemShape shape, std::uint32_t rgb) {
  if (slot) return;
  // The drawing function can run after this call has returned, so it holds shape and colour by
  // value. The 96 given to Generate and the 96 drawn have to change together.
  slot = engine::Sprite::Generate(
      96, 96, [shape, rgb] { return engine::TextureGenerators::Gem(96, shape, engine::Color::FromRgb(rgb)); });
}

void FillDisc(SpritePtr& slot, std::uint32_t rgb) {
  if (slot) return;
  slot = engine::Sprite::Generate(96, 96, [rgb] { return engine::TextureGenerators::Disc(96, engine::Color::FromRgb(rgb)); });
}

void FillBomb(SpritePtr& slot) {
  if (slot) return;
  slot = engine::Sprite::Generate(96, 96, [] { return BombIcon(96); });
}

}  // namespace

void FillGeneratedSprites(SpriteDatabase& s) {
  // Colours are 0xRRGGBB: 0xF5B301 is red 245, green 179, blue 1.
  FillDisc(s.ResourceCoin, 0xF5B301);
  Fill(s.ResourceGold, engine::GemShape::Diamond, 0xFFD54F);
  Fill(s.ResourceGoldFlipped, engine::GemShape::Diamond, 0xFFC107);
  Fill(s.ResourceLive, engine::GemShape::Round, 0xE53950);
  Fill(s.ResourceXp, engine::GemShape::Triangle, 0x4CAF50);
  FillBomb(s.BoostBomb);
  Fill(s.BoostTimeBonus, engine::GemShape::Hexagon, 0x26C6DA);
  Fill(s.BoostColorSplash, engine::GemShape::Diamond, 0xEC407A);
  Fill(s.BoostBlackHole, engine::GemShape::Octagon, 0x4A148C);
  Fill(s.BoostCube, engine::GemShape::Square, 0xFF8F00);
  // An enhanced boost keeps the shape of its plain one and differs by a lighter colour alone.
  Fill(s.BoostEnhancedColorSplash, engine::GemShape::Diamond, 0xFF80AB);
  Fill(s.BoostEnhancedBlackHole, engine::GemShape::Octagon, 0x7C4DFF);
  Fill(s.BoostEnhancedCube, engine::GemShape::Square, 0xFFCA28);
  FillShopSprites(s);
  FillMissionSprites(s);
}
