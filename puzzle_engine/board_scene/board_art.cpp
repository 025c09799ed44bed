/*
 * Builds the sprites of a round and hands them out as one shared, read-only set. Make passes
 * shapes and colours to two helpers, which wrap a drawing function in a generated sprite; Grey
 * supplies the muted gem colours.
 */
#include "puzzle_engine/board_scene/board_art.h"

namespace {

// Drawn on first use: the round's art is registered at start-up, long before a round.
std::shared_ptr<const engine::Sprite> GemOf(engine::GemShape shape, engine::Color color) {
  constexpr int size = BoardArt::kGemPixels;
  return engine::Sprite::Generate(size, size, [shape, color] { return engine::TextureGenerators::Gem(size, shape, color); },
                                  {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

// The lambda copies its values because it runs after this call has returned.
std::shared_ptr<const engine::Sprite> RoundedRectOf(int size, float radius, engine::Color color) {
  return engine::Sprite::Generate(
      size, size, [size, radius, color] { return engine::TextureGenerators::RoundedRect(size, size, radius, color); },
      {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

}  // namespace

engine::Color BoardArt::Grey(engine::Color c) {
  // The weights add up to 1, so white has luma 1 and black 0. The next line squeezes that into
  // 0.75 down to 0.35, which keeps the gems' differences in brightness but avoids both extremes.
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  const float v = 0.35f + 0.4f * luma;
  return {v, v, v, c.a};
}

std::shared_ptr<const BoardArt> BoardArt::Make() {
  auto art = std::make_shared<BoardArt>();
  const engine::Color neutral = engine::Color::FromRgb(0x9E9E9E);
  art->gems[0] = GemOf(engine::GemShape::Octagon, neutral);
  // Already grey, so both sets share one sprite.
  art->greyGems[0] = art->gems[0];
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    // Shifted by one because slot 0 means no colour: kLooks[0], red, fills gems[1].
    art->gems[i + 1] = GemOf(kLooks[i].shape, kLooks[i].color);
    art->greyGems[i + 1] = GemOf(kLooks[i].shape, Grey(kLooks[i].color));
  }
  art->diamond = GemOf(engine::GemShape::Diamond, engine::Color::FromRgb(0xE0F7FA));
  art->frame = RoundedRectOf(128, 24.f, engine::Color::FromRgb(0x1B2A5C));
  // 100 pixels at 100 per unit make a cell exactly one unit wide, so neighbouring cells meet
  // without a gap.
  art->cells[0] = RoundedRectOf(100, 10.f, engine::Color::FromRgb(0x26397A));
  art->cells[1] = RoundedRectOf(100, 10.f, engine::Color::FromRgb(0x2E4590));
  art->glint = engine::Sprite::Generate(
      48, 48, [] { return engine::TextureGenerators::Disc(48, engine::Color(1.f, 1.f, 0.85f, 0.9f), 8.f); }, {0.5f, 0.5f},
      kPixelsPerUnit);
  return art;
}
