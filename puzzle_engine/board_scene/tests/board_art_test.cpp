#include "puzzle_engine/board_scene/board_art.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The round's art is made with the round's screens at start-up: nothing may be
// drawn until a round shows it, and what is drawn then is the generators'
// picture, byte for byte.
TEST(BoardArt, sprites_are_drawn_on_first_use_with_the_generators_bytes) {
  const auto art = BoardArt::Make();
  for (const auto &gem : art->gems)
    EXPECT_FALSE(gem->textureMade());
  for (const auto &grey : art->greyGems)
    EXPECT_FALSE(grey->textureMade());
  for (const auto &cell : art->cells)
    EXPECT_FALSE(cell->textureMade());
  EXPECT_FALSE(art->diamond->textureMade());
  EXPECT_FALSE(art->frame->textureMade());
  EXPECT_FALSE(art->glint->textureMade());
  EXPECT_EQ(art->gems[3]->rect().width, BoardArt::kGemPixels);

  const BoardArt::Look &blue = BoardArt::kLooks[2];
  const engine::Texture expected = engine::TextureGenerators::Gem(
      BoardArt::kGemPixels, blue.shape, blue.color);
  const engine::Texture &drawn = art->gems[3]->texture();
  ASSERT_EQ(drawn.width(), expected.width());
  EXPECT_TRUE(std::equal(expected.pixels().begin(), expected.pixels().end(),
                         drawn.pixels().begin()));
  EXPECT_FALSE(art->gems[2]->textureMade()); // only what was used
  const engine::Texture greyExpected = engine::TextureGenerators::Gem(
      BoardArt::kGemPixels, blue.shape, BoardArt::Grey(blue.color));
  EXPECT_TRUE(std::equal(greyExpected.pixels().begin(),
                         greyExpected.pixels().end(),
                         art->greyGems[3]->texture().pixels().begin()));
}

} // namespace
