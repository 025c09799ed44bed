#include "puzzle_engine/board_scene/board_art.h"

namespace {

std::shared_ptr<const engine::Sprite> SpriteOf(engine::Texture texture) {
  return engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

}  // namespace

engine::Color BoardArt::Grey(engine::Color c) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  const float v = 0.35f + 0.4f * luma;
  return {v, v, v, c.a};
}

std::shared_ptr<const BoardArt> BoardArt::Make() {
  auto art = std::make_shared<BoardArt>();
  const engine::Color neutral = engine::Color::FromRgb(0x9E9E9E);
  art->gems[0] = SpriteOf(engine::TextureGenerators::Gem(kGemPixels, engine::GemShape::Octagon, neutral));
  art->greyGems[0] = art->gems[0];
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    art->gems[i + 1] = SpriteOf(engine::TextureGenerators::Gem(kGemPixels, kLooks[i].shape, kLooks[i].color));
    art->greyGems[i + 1] = SpriteOf(engine::TextureGenerators::Gem(kGemPixels, kLooks[i].shape, Grey(kLooks[i].color)));
  }
  art->diamond = SpriteOf(engine::TextureGenerators::Gem(kGemPixels, engine::GemShape::Diamond, engine::Color::FromRgb(0xE0F7FA)));
  art->frame = SpriteOf(engine::TextureGenerators::RoundedRect(128, 128, 24.f, engine::Color::FromRgb(0x1B2A5C)));
  art->cells[0] = SpriteOf(engine::TextureGenerators::RoundedRect(100, 100, 10.f, engine::Color::FromRgb(0x26397A)));
  art->cells[1] = SpriteOf(engine::TextureGenerators::RoundedRect(100, 100, 10.f, engine::Color::FromRgb(0x2E4590)));
  art->glint = SpriteOf(engine::TextureGenerators::Disc(48, engine::Color(1.f, 1.f, 0.85f, 0.9f), 8.f));
  return art;
}
