/*
 * Checks how much of a box an Image paints, by rendering real frames and counting red pixels. Both
 * tests put a 100 x 100 box at the screen's centre, change the image's fields in place and call
 * RedShare, which steps the world and renders afresh, so a measurement reflects the fields as they
 * stand. What should count has to come out as exact red, which rules the choice of colours,
 * sprites and filtering.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui_test {
namespace {

class ImageTest : public UiFixture {
 protected:
  // Share of the 100 x 100 box at the screen's centre drawn in pure red.
  float RedShare() {
    world.Step();
    Renderer renderer;
    renderer.Render();
    const Texture& frame = renderer.frame();
    int red = 0;
    // The window is the box itself: 100 pixels each way around (360, 640), the middle of a 720 x
    // 1280 screen. A blended or tinted red fails the exact comparison and counts as unpainted.
    for (int y = 590; y < 690; ++y)
      for (int x = 310; x < 410; ++x) red += frame.GetPixel(x, y) == Color32{255, 0, 0, 255} ? 1 : 0;
    return static_cast<float>(red) / 10000.f;
  }
};

struct FillCase {
  Image::FillMethod method;
  float amount;
  bool sprite;
  float share;
};

TEST_F(ImageTest, fills_cover_their_share_of_the_rectangle_with_and_without_a_sprite) {
  GameObject& box = Box("Fill", {0, 0}, {100, 100});
  auto& image = *box.GetComponent<Image>();
  image.type = Image::Type::Filled;
  const auto tiny = Sprite::Create(TextureGenerators::Filled(4, 4, Color::red()));
  const FillCase cases[] = {
      {Image::FillMethod::Horizontal, 0.4f, false, 0.4f}, {Image::FillMethod::Horizontal, 0.4f, true, 0.4f},
      {Image::FillMethod::Vertical, 0.7f, true, 0.7f},    {Image::FillMethod::Radial360, 0.25f, false, 0.25f},
      {Image::FillMethod::Radial360, 0.6f, true, 0.6f},   {Image::FillMethod::Radial90, 0.5f, false, 0.5f},
      {Image::FillMethod::Radial180, 1.f, true, 1.f},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount
                                    << (c.sprite ? " sprite" : " colour"));
    // The white tint leaves the red sprite red, and without a sprite the colour itself is red, so
    // both variants paint what RedShare counts.
    image.sprite = c.sprite ? tiny : nullptr;
    image.color = c.sprite ? Color::white() : Color::red();
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    EXPECT_NEAR(RedShare(), c.share, 0.02f);
  }
}

TEST_F(ImageTest, preserve_aspect_fits_the_sprite_native_size_takes_its_pixels_and_sliced_keeps_its_corners) {
  GameObject& box = Box("Picture", {0, 0}, {100, 100});
  auto& image = *box.GetComponent<Image>();
  image.sprite = Sprite::Create(TextureGenerators::Filled(40, 20, Color::red()));
  image.preserveAspect = true;
  EXPECT_NEAR(RedShare(), 0.5f, 0.02f);  // 2:1 in a square: half of it
  image.preserveAspect = false;
  EXPECT_NEAR(RedShare(), 1.f, 0.001f);
  image.SetNativeSize();
  EXPECT_EQ(RectOf(box).sizeDelta, (Vector2{40, 20}));

  // A 30 x 30 sprite with red 10 x 10 corners, sliced over 100 x 100: the corners stay 10 x 10.
  Texture picture(30, 30, Color32{0, 0, 255, 255});
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if ((x < 10 || x >= 20) && (y < 10 || y >= 20)) picture.SetPixel(x, y, Color32{255, 0, 0, 255});
  // Point sampling keeps the corners' edges from blending with the blue, which would drop those
  // pixels from the count.
  picture.filterMode = FilterMode::Point;
  image.sprite = Sprite::Create(std::move(picture));
  image.type = Image::Type::Sliced;
  image.border = {10, 10, 10, 10};
  RectOf(box).sizeDelta = {100, 100};
  // Four corners of 10 x 10 are 400 of 10000 pixels. Stretching the whole sprite instead would
  // keep its own red share, 400 of 900 or about 0.44.
  EXPECT_NEAR(RedShare(), 0.04f, 0.005f);
}

}  // namespace
}  // namespace engine::ui_test
