/*
 * Tests how sprites are cut from textures, drawn on demand and loaded from PNG files, and checks
 * the pixels of the generated shapes. The sprite cases go from size and argument checks, through
 * slicing a sheet, to generated sprites whose texture appears on first use. The generator cases
 * sample a few telling pixels, in the middle, on the edge and in the corner, instead of comparing
 * whole images. Each test builds its own textures; only the resource test touches process-wide
 * state, the resource root, and the disk.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/exceptions.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::Sprite;
using engine::Texture;

TEST(Sprite, size_in_world_units_follows_rect_and_pixels_per_unit) {
  auto texture = std::make_shared<Texture>(64, 32);
  auto whole = Sprite::Create(texture);
  // No scale is given here, so these values pin the default of 100 pixels per unit: 64 / 100 =
  // 0.64.
  EXPECT_FLOAT_EQ(whole->size().x, 0.64f);
  EXPECT_FLOAT_EQ(whole->size().y, 0.32f);
  auto part = Sprite::Create(texture, RectInt{16, 0, 16, 32}, {0.f, 1.f}, 32.f);
  // The rect counts, not the texture: 16 / 32 = 0.5 wide and 32 / 32 = 1 high.
  EXPECT_FLOAT_EQ(part->size().x, 0.5f);
  EXPECT_FLOAT_EQ(part->size().y, 1.f);
  EXPECT_EQ(part->pivot(), (engine::Vector2{0.f, 1.f}));
}

TEST(Sprite, bad_arguments_are_refused) {
  auto texture = std::make_shared<Texture>(8, 8);
  EXPECT_THROW(Sprite::Create(std::shared_ptr<const Texture>()), engine::ArgumentNullException);
  // In order: no width, a negative origin, a right edge at 5 + 4 = 9 in an 8 pixel texture, the
  // same at the bottom, and a rect wider than the texture.
  for (RectInt r : {RectInt{0, 0, 0, 8}, RectInt{-1, 0, 4, 4}, RectInt{5, 0, 4, 4}, RectInt{0, 5, 4, 4},
                    RectInt{0, 0, 9, 8}})
    EXPECT_THROW(Sprite::Create(texture, r), engine::ArgumentException) << r.x << "," << r.y << " " << r.width;
  // NaN is in the list because it fails every ordered comparison, so a plain "ppu <= 0" test would
  // let it through.
  for (float ppu : {0.f, -1.f, std::nanf(""), INFINITY})
    EXPECT_THROW(Sprite::Create(texture, {0.5f, 0.5f}, ppu), engine::ArgumentOutOfRangeException) << ppu;
  EXPECT_THROW(Sprite::Create(std::make_shared<Texture>()), engine::ArgumentException);  // nothing to show
}

TEST(Sprite, slice_cuts_whole_cells_row_by_row) {
  auto sheet = std::make_shared<Texture>(10, 7);
  auto frames = Sprite::Slice(sheet, 3, 3);
  ASSERT_EQ(frames.size(), 6u);  // 3 per row, 2 rows; the partial column and row are left out
  EXPECT_EQ(frames[0]->rect(), (RectInt{0, 0, 3, 3}));
  EXPECT_EQ(frames[2]->rect(), (RectInt{6, 0, 3, 3}));
  // Index 3 starts the second row, so frames run left to right and then down.
  EXPECT_EQ(frames[3]->rect(), (RectInt{0, 3, 3, 3}));
  // Comparing addresses shows that frames share the sheet and do not copy its pixels.
  EXPECT_EQ(&frames[5]->texture(), sheet.get());
  EXPECT_THROW(Sprite::Slice(sheet, 0, 3), engine::ArgumentOutOfRangeException);
}

TEST(Sprite, a_generated_sprite_draws_its_picture_once_on_first_use_with_the_same_bytes) {
  int drawn = 0;
  // The counter is a plain int, which is enough only if the drawing runs once and the threads are
  // joined before it is read.
  const auto draw = [&drawn] {
    ++drawn;
    return engine::TextureGenerators::Gem(40, engine::GemShape::Hexagon, Color::FromRgb(0x43A047));
  };
  auto later = Sprite::Generate(40, 40, draw, {0.5f, 0.f}, 50.f);
  EXPECT_EQ(drawn, 0);
  EXPECT_FALSE(later->textureMade());
  // 40 pixels / 50 per unit = 0.8, taken from the declared size alone.
  EXPECT_FLOAT_EQ(later->size().x, 0.8f);  // known before it is drawn
  EXPECT_EQ(later->rect(), (RectInt{0, 0, 40, 40}));
  // Raster threads may be the first to ask at once: drawn once all the same.
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&later] { (void)later->textureRef(); });
  // Joining first makes the write to the counter visible here and keeps the sprite alive while the
  // threads use it.
  for (auto& t : threads) t.join();
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(later->textureMade());
  const Texture eager = engine::TextureGenerators::Gem(40, engine::GemShape::Hexagon, Color::FromRgb(0x43A047));
  ASSERT_EQ(later->texture().width(), 40);
  EXPECT_TRUE(std::equal(eager.pixels().begin(), eager.pixels().end(), later->texture().pixels().begin()));
  (void)later->texture();
  EXPECT_EQ(drawn, 1);

  // A picture of another size than declared is refused when it is first used.
  auto wrong = Sprite::Generate(8, 8, [] { return Texture(4, 8); });
  // Generate cannot know the real size without drawing, so the 4 x 8 picture passes there and
  // fails on first access.
  EXPECT_THROW((void)wrong->texture(), engine::InvalidOperationException);
  // A bad declared size or an empty function needs no drawing to detect, so Generate itself
  // throws.
  EXPECT_THROW(Sprite::Generate(0, 8, [] { return Texture(1, 8); }), engine::ArgumentException);
  EXPECT_THROW(Sprite::Generate(8, 8, nullptr), engine::ArgumentNullException);
}

TEST(Sprite, loads_png_resources_by_path) {
  engine::TestWorld world;
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("sprite_resources_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sprites");
  engine::Resources::SetRoot(root);
  engine::PngCodec::Write(Texture(3, 2, Color32{1, 2, 3, 255}), root / "Sprites" / "Dot.png");
  { std::ofstream(root / "Sprites" / "Broken.png") << "not an image"; }

  auto dot = Sprite::Load("Sprites/Dot", {0.5f, 0.f}, 10.f);
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->name, "Sprites/Dot");
  EXPECT_EQ(dot->rect(), (RectInt{0, 0, 3, 2}));
  // (2, 1) is the last pixel of the 3 x 2 image, so a wrong row length or a cut-off read would
  // show here.
  EXPECT_EQ(dot->texture().GetPixel(2, 1), (Color32{1, 2, 3, 255}));
  // A missing file gives an empty result, while a file that exists but cannot be decoded throws.
  EXPECT_FALSE(Sprite::Load("Sprites/Missing"));
  EXPECT_THROW(Sprite::Load("Sprites/Broken"), engine::FormatException);
  std::filesystem::remove_all(root);
}

TEST(TextureGenerators, shapes_are_opaque_inside_and_clear_outside) {
  const Color purple = Color::FromRgb(0x8E24AA);
  const Texture disc = engine::TextureGenerators::Disc(32, purple, 2.f);
  EXPECT_EQ(disc.GetPixel(16, 16), purple.ToColor32());
  EXPECT_EQ(disc.GetPixel(0, 0).a, 0);
  // With softness 2 the radius is 16 - 1 = 15. This pixel's centre lies about 15.51 from the
  // middle, 0.51 outside, which leaves a coverage of about 0.25.
  EXPECT_GT(disc.GetPixel(31, 16).a, 0);  // soft edge, not cut
  EXPECT_LT(disc.GetPixel(31, 16).a, 255);

  const Texture box = engine::TextureGenerators::RoundedRect(40, 20, 6.f, Color::white());
  EXPECT_EQ(box.GetPixel(20, 10).a, 255);
  EXPECT_EQ(box.GetPixel(20, 1).a, 255);
  // Row 0 has its centre exactly on the outline, so coverage is 0.5; row 1 is a full pixel further
  // in and already solid.
  EXPECT_GT(box.GetPixel(20, 0).a, 0);  // the straight edge is smoothed inside the texture
  EXPECT_LT(box.GetPixel(20, 0).a, 255);
  EXPECT_EQ(box.GetPixel(0, 0).a, 0);  // the rounded corner is cut away

  const Texture gradient = engine::TextureGenerators::VerticalGradient(2, 11, Color::white(), Color::black());
  EXPECT_EQ(gradient.GetPixel(1, 0), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(gradient.GetPixel(0, 10), (Color32{0, 0, 0, 255}));
  // Row 5 of 11 is halfway: 0.5 * 255 = 127.5, so the conversion must round up and not truncate.
  EXPECT_EQ(gradient.GetPixel(0, 5).r, 128);
}

TEST(TextureGenerators, each_gem_shape_has_its_own_outline) {
  const engine::GemShape shapes[] = {engine::GemShape::Round, engine::GemShape::Square, engine::GemShape::Diamond,
                                     engine::GemShape::Hexagon, engine::GemShape::Triangle, engine::GemShape::Octagon};
  std::vector<std::vector<bool>> masks;
  for (engine::GemShape shape : shapes) {
    const Texture gem = engine::TextureGenerators::Gem(48, shape, Color::FromRgb(0x1E88E5));
    EXPECT_EQ(gem.GetPixel(24, 30).a, 255) << static_cast<int>(shape);  // solid near the middle
    EXPECT_EQ(gem.GetPixel(0, 0).a, 0) << static_cast<int>(shape);     // corners are clear
    std::vector<bool> mask;
    // Cutting alpha at half leaves only the outline, so shading cannot make two equal shapes look
    // different.
    for (Color32 c : gem.pixels()) mask.push_back(c.a > 127);
    // Each mask is compared with all earlier ones, which covers every pair of shapes once.
    for (const auto& other : masks) EXPECT_NE(mask, other) << static_cast<int>(shape);
    masks.push_back(std::move(mask));
  }
}

}  // namespace
