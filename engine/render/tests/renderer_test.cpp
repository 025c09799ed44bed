/*
 * Renders small scenes through the whole path, from game objects and cameras to the finished
 * frame, and checks single pixels. Most tests build the scene with the fixture, step the world,
 * call Render and read the frame; PixelAfterFrame does the last three in one call. On the 40 x 40
 * screen, world (x, y) lands at column 20 + 10x and row 20 - 10y, which is where the expected
 * pixel positions come from. Render can be called again without a world step, and it then picks up
 * changed transforms, renderer fields and screen size.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/resources.h"
#include "engine/render/png_codec.h"
#include "engine/render/tests/render_fixture.h"

namespace {

using engine::Color32;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kRed;

// The fixture is a base class, so each test starts with its own world, main camera and renderer.
class RendererTest : public ::testing::Test, public render_test::RenderFixture {};

// One step of tolerance per channel lets a blend such as 127.5 round either way.
void ExpectNear(Color32 actual, Color32 expected, int tolerance = 1) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(RendererTest, frame_has_screen_size_and_camera_background) {
  world.Step();
  renderer.Render();
  ASSERT_EQ(renderer.frame().width(), 40);
  ASSERT_EQ(renderer.frame().height(), 40);
  EXPECT_EQ(renderer.frame().GetPixel(0, 0), kBackground);
  EXPECT_EQ(renderer.frame().GetPixel(39, 39), kBackground);
  EXPECT_EQ(renderer.renderedFrameCount(), 1);

  // The new size takes effect at the next Render, with no world step and no new renderer.
  engine::Screen::SetSize(24, 16);
  renderer.Render();
  EXPECT_EQ(renderer.frame().width(), 24);
  EXPECT_EQ(renderer.frame().height(), 16);
}

TEST_F(RendererTest, sprite_covers_the_pixels_its_world_box_maps_to) {
  // A unit square centred at (1, 0.5): world x 0.5..1.5, y 0..1 -> pixels x 25..34, rows 10..19.
  AddSprite("square", Square(kRed), {1.f, 0.5f, 0.f});
  world.Step();
  renderer.Render();
  const auto& f = renderer.frame();
  // Four corner and edge checks follow: the first and last covered pixels, then the neighbours
  // just outside on each side.
  EXPECT_EQ(renderer.drawnCount(), 1u);
  EXPECT_EQ(f.GetPixel(25, 10), kRed);
  EXPECT_EQ(f.GetPixel(34, 19), kRed);
  EXPECT_EQ(f.GetPixel(24, 15), kBackground);
  EXPECT_EQ(f.GetPixel(35, 15), kBackground);
  EXPECT_EQ(f.GetPixel(30, 9), kBackground);
  EXPECT_EQ(f.GetPixel(30, 20), kBackground);
}

TEST_F(RendererTest, pivot_scale_flip_and_camera_position_place_the_sprite) {
  // Left half red, right half blue; pivot at the bottom-left corner.
  auto texture = std::make_shared<engine::Texture>(10, 10, kRed);
  texture->filterMode = engine::FilterMode::Point;
  // Columns 5 to 9 turn blue. The two colours make a mirrored picture differ from a merely shifted
  // one.
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) texture->SetPixel(x, y, kBlue);
  auto r = AddSprite("halves", engine::Sprite::Create(texture, {0.f, 0.f}, 10.f));
  r->transform().localScale = {2.f, 1.f, 1.f};  // world x 0..2, y 0..1 -> pixels x 20..39, rows 10..19
  world.Step();
  renderer.Render();
  EXPECT_EQ(renderer.frame().GetPixel(21, 15), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(38, 15), kBlue);
  EXPECT_EQ(renderer.frame().GetPixel(19, 15), kBackground);

  // Mirrored about the origin: world x -2..0, the blue half now on the left.
  r->flipX = true;
  // The pivot is on the sprite's left edge, so the flip swings the whole picture to the other side
  // of column 20 instead of turning it in place.
  renderer.Render();
  EXPECT_EQ(renderer.frame().GetPixel(1, 15), kBlue);
  EXPECT_EQ(renderer.frame().GetPixel(18, 15), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(21, 15), kBackground);

  // Moving the camera right by one unit moves the picture left by 10 pixels.
  r->flipX = false;
  camera->transform().localPosition = {1.f, 0.f, -10.f};
  renderer.Render();
  // World x 0 to 2 now covers columns 10 to 29, with the colours meeting at column 20.
  EXPECT_EQ(renderer.frame().GetPixel(11, 15), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(28, 15), kBlue);
  EXPECT_EQ(renderer.frame().GetPixel(31, 15), kBackground);
}

TEST_F(RendererTest, rotated_sprite_turns_about_its_pivot) {
  // A 2 x 0.2 unit bar turned by 90 degrees stands upright.
  auto bar = std::make_shared<engine::Texture>(20, 2, kRed);
  auto r = AddSprite("bar", engine::Sprite::Create(bar, {0.5f, 0.5f}, 10.f));
  world.Step();
  renderer.Render();
  // The bar covers columns 10 to 29 and rows 19 to 20. Turned, it covers columns 19 to 20 and rows
  // 10 to 29, so the two probes swap their results.
  EXPECT_EQ(renderer.frame().GetPixel(12, 20), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(20, 12), kBackground);
  r->transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, 90.f);
  renderer.Render();
  EXPECT_EQ(renderer.frame().GetPixel(12, 20), kBackground);
  EXPECT_EQ(renderer.frame().GetPixel(20, 12), kRed);
}

// One row of the sorting table: two sprites at the same place, and the colour that must end up in
// front. Creation order is fixed, red before blue, so ties are decided in blue's favour.
struct SortCase {
  const char* name;
  int firstLayer, firstOrder;    // the red sprite, created first
  int secondLayer, secondOrder;  // the blue sprite, created second
  Color32 expectedOnTop;
};

TEST_F(RendererTest, sorts_by_layer_then_order_then_creation) {
  const SortCase cases[] = {
      {"higher layer wins over a higher order", 500, 0, 100, 99, kRed},
      {"higher layer wins when created first", 700, 0, 600, 0, kRed},
      {"same layer: higher order wins", 400, 5, 400, 1, kRed},
      {"same layer: higher order wins when created later", 400, 1, 400, 2, kBlue},
      {"same layer and order: the later one is in front", 450, 3, 450, 3, kBlue},
      {"negative orders sort below zero", 0, 0, 0, -1, kRed},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Red must be created first; the tie case depends on it.
    auto red = AddSprite("red", Square(kRed));
    auto blue = AddSprite("blue", Square(kBlue));
    red->sortingLayer = c.firstLayer;
    red->sortingOrder = c.firstOrder;
    blue->sortingLayer = c.secondLayer;
    blue->sortingOrder = c.secondOrder;
    EXPECT_EQ(PixelAfterFrame(20, 20), c.expectedOnTop);
    // Both sprites go before the next case, or they would still cover the pixel it reads.
    engine::Object::DestroyImmediate(&red->gameObject());
    engine::Object::DestroyImmediate(&blue->gameObject());
  }
}

TEST_F(RendererTest, sorting_follows_changes_between_frames) {
  auto red = AddSprite("red", Square(kRed));
  auto blue = AddSprite("blue", Square(kBlue));
  EXPECT_EQ(PixelAfterFrame(20, 20), kBlue);
  red->sortingLayer = 800;  // moved to a front layer while flying
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
  // Back to a tie, so creation order decides again and the earlier move leaves no trace.
  red->sortingLayer = 0;
  EXPECT_EQ(PixelAfterFrame(20, 20), kBlue);
}

TEST_F(RendererTest, half_transparent_sprite_blends_over_the_one_below) {
  AddSprite("red", Square(kRed));
  auto tinted = AddSprite("tinted blue", Square(kBlue));
  tinted->color = engine::Color(1.f, 1.f, 1.f, 0.5f);
  // Half of the red below, 127.5, plus half of the blue above.
  ExpectNear(PixelAfterFrame(20, 20), Color32{128, 0, 128, 255});
  // Reading the same frame again must not blend the sprite a second time.
  ExpectNear(renderer.frame().GetPixel(20, 20), Color32{128, 0, 128, 255});

  // Alpha in the texture blends the same way as alpha in the tint.
  tinted->color = engine::Color::white();
  tinted->sprite = Square(Color32{0, 0, 255, 128});
  // Alpha 128 is slightly over half, 128 / 255, so red keeps 127 and blue gets 128.
  ExpectNear(PixelAfterFrame(20, 20), Color32{127, 0, 128, 255});

  // Over the background, a quarter-alpha white lifts each channel by a quarter of the gap.
  tinted->gameObject().transform().localPosition = {-1.5f, -1.5f, 0.f};
  tinted->sprite = Square(Color32{255, 255, 255, 255});
  tinted->color = engine::Color(1.f, 1.f, 1.f, 0.25f);
  // The sprite now covers columns 0 to 9 and rows 30 to 39, clear of the red one. From the
  // background 10, 20, 30 the sums are 10 + 245 / 4 = 71.25, 20 + 235 / 4 = 78.75 and 30 + 225 / 4
  // = 86.25.
  ExpectNear(PixelAfterFrame(5, 35), Color32{71, 79, 86, 255});
}

TEST_F(RendererTest, tint_multiplies_the_sprite_colour) {
  auto white = AddSprite("white", Square(Color32{255, 255, 255, 255}));
  white->color = engine::Color(1.f, 0.5f, 0.f, 1.f);
  // Channels are multiplied one by one: 255 * 0.5 rounds to 128, and a tint of 0 removes blue.
  ExpectNear(PixelAfterFrame(20, 20), Color32{255, 128, 0, 255});
}

TEST_F(RendererTest, disabled_inactive_spriteless_and_destroyed_renderers_draw_nothing) {
  auto disabled = AddSprite("disabled", Square(kRed));
  disabled->SetEnabled(false);
  auto inactive = AddSprite("inactive", Square(kRed));
  inactive->gameObject().SetActive(false);
  auto parent = engine::GameObject::Create("hidden parent");
  auto child = AddSprite("child", Square(kRed));
  // The child itself stays active; only its parent is switched off, which must hide it as well.
  child->gameObject().SetParent(parent.Get());
  parent->SetActive(false);
  AddSprite("no sprite", nullptr);
  auto destroyed = AddSprite("destroyed", Square(kRed));
  engine::Object::Destroy(&destroyed->gameObject());

  EXPECT_EQ(PixelAfterFrame(20, 20), kBackground);
  EXPECT_EQ(renderer.drawnCount(), 0u);
  // The whole frame is searched, since a stray sprite could land away from the centre. ASSERT
  // stops at the first wrong pixel instead of reporting up to 1600.
  for (Color32 c : renderer.frame().pixels()) ASSERT_EQ(c, kBackground);

  // Turning one back on draws it again.
  disabled->SetEnabled(true);
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
  EXPECT_EQ(renderer.drawnCount(), 1u);
}

TEST_F(RendererTest, off_screen_and_degenerate_sprites_are_skipped) {
  AddSprite("far away", Square(kRed), {1e6f, 1e6f, 0.f});
  auto flat = AddSprite("zero scale", Square(kRed));
  flat->transform().localScale = {0.f, 1.f, 1.f};
  AddSprite("nan", Square(kRed), {std::nanf(""), 0.f, 0.f});
  EXPECT_EQ(PixelAfterFrame(20, 20), kBackground);
  // The count shows that these sprites are dropped before they are counted as drawn. For the one
  // at NaN this matters, because no comparison with its position can place it on the screen.
  EXPECT_EQ(renderer.drawnCount(), 0u);
}

TEST_F(RendererTest, cameras_draw_in_depth_order_and_without_any_the_frame_is_black) {
  AddSprite("red", Square(kRed));
  // A second camera looking elsewhere, drawn after the main one when its depth is higher.
  auto other = engine::GameObject::Create("Other Camera")->AddComponent<engine::Camera>();
  other->backgroundColor = engine::Color::white();
  // At x = 100 this camera sees no sprite, so it adds nothing to the frame except its own clear.
  other->transform().localPosition = {100.f, 0.f, 0.f};
  other->depth = 1.f;
  EXPECT_EQ(PixelAfterFrame(20, 20), (Color32{255, 255, 255, 255}));  // its clear covers the first camera

  other->clearFlags = engine::CameraClearFlags::Depth;  // draws over what the main camera drew
  // Without a colour clear, the red drawn by the main camera stays visible.
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
  other->clearFlags = engine::CameraClearFlags::SolidColor;
  other->depth = -1.f;  // now first, then covered by the main camera
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);

  camera->gameObject().SetActive(false);
  EXPECT_EQ(PixelAfterFrame(0, 0), (Color32{255, 255, 255, 255}));  // the only camera left

  other->SetEnabled(false);
  // With no camera left to clear the frame, it must become opaque black and not keep the previous
  // picture.
  EXPECT_EQ(PixelAfterFrame(20, 20), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(renderer.drawnCount(), 0u);
}

TEST_F(RendererTest, template_objects_are_never_drawn) {
  // The lambda captures nothing; it can still call Square because that is a static member of the
  // fixture.
  engine::Resources::RegisterTemplate("Gem", [] {
    auto go = engine::GameObject::Create("Gem");
    go->AddComponent<engine::SpriteRenderer>()->sprite = Square(kRed);
    return go;
  });
  auto gem = engine::Resources::LoadTemplate("Gem");
  ASSERT_TRUE(gem);
  EXPECT_EQ(PixelAfterFrame(20, 20), kBackground);
  // The instance is an ordinary object in the world, so it is drawn where its template was not.
  engine::Instantiate(*gem);
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
}

TEST_F(RendererTest, bilinear_sampling_stays_within_the_sprite_rectangle) {
  // An atlas: a red cell beside a blue one; the red sprite, stretched, must show no blue.
  auto atlas = std::make_shared<engine::Texture>(4, 2, kRed);
  atlas->SetPixel(2, 0, kBlue);
  atlas->SetPixel(3, 0, kBlue);
  atlas->SetPixel(2, 1, kBlue);
  atlas->SetPixel(3, 1, kBlue);
  // Two texels at 0.5 texels per unit make 4 units, which fills the screen, so each texel spans 20
  // pixels. Near the right edge, blending with the next column would reach the blue cell unless
  // sampling is held inside the sprite's rectangle.
  auto red = engine::Sprite::Create(atlas, engine::RectInt{0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f);  // 4 x 4 units
  AddSprite("stretched", red);
  world.Step();
  renderer.Render();
  for (Color32 c : renderer.frame().pixels()) ASSERT_EQ(c, kRed);
}

TEST_F(RendererTest, frame_round_trips_through_png) {
  AddSprite("red", Square(kRed), {1.f, 1.f, 0.f});
  auto half = AddSprite("half", Square(kBlue), {1.5f, 1.5f, 0.f});
  // The half-transparent square overlaps a corner of the red one, so the frame holds blended
  // values as well as pure colours.
  half->color = engine::Color(1.f, 1.f, 1.f, 0.5f);
  world.Step();
  renderer.Render();

  const auto decoded = engine::PngCodec::Decode(renderer.EncodePng());
  ASSERT_EQ(decoded.width(), 40);
  ASSERT_EQ(decoded.height(), 40);
  // PNG is lossless, so the pixels must match exactly, without the tolerance used for blending.
  EXPECT_TRUE(std::equal(decoded.pixels().begin(), decoded.pixels().end(), renderer.frame().pixels().begin()));

  const auto path = std::filesystem::temp_directory_path() / ("render_frame_" + std::to_string(::getpid()) + ".png");
  renderer.WritePng(path);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bytes are already in memory, so the file can go before anything is decoded or checked.
  std::filesystem::remove(path);
  const auto fromFile = engine::PngCodec::Decode(bytes);
  EXPECT_TRUE(std::equal(fromFile.pixels().begin(), fromFile.pixels().end(), renderer.frame().pixels().begin()));
}

// A plain TEST without the fixture, because the fixture would create the world whose absence is
// being checked.
TEST(RendererWithoutWorld, render_needs_a_running_world) {
  engine::Renderer renderer;
  EXPECT_THROW(renderer.Render(), engine::InvalidOperationException);
  EXPECT_THROW(renderer.EncodePng(), engine::InvalidOperationException);  // nothing drawn yet
}

}  // namespace
