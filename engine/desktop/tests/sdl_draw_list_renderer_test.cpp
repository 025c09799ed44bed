// Texture uploads of the accelerated back-end, checked on SDL's software renderer in an
// offscreen window (the upload rules do not depend on the renderer).
#include "engine/desktop/sdl_draw_list_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Each test gets a new renderer and drawer, so the upload count starts from zero and grows over
// the test's draws.
class DrawListUploads : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A failed ASSERT leaves SetUp early and skips the test body, but TearDown still runs; hence
    // its null checks.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("uploads", 0, 0, 64, 64, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL behind the window's pixels
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(renderer) << SDL_GetError();
    drawer = std::make_unique<SdlDrawListRenderer>(renderer);
  }
  void TearDown() override {
    // The drawer works on the SDL renderer, so it goes first, then the renderer, then the window.
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // One quad of each texture.
  void Draw(std::initializer_list<const Texture*> textures) {
    // The quads all cover the same square: the tests look at the counters, not at the picture. A
    // null texture gives an untextured quad.
    list.Reset(64, 64);
    const Vector2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    for (const Texture* t : textures) list.AddQuad(t, corners, UvRect::Full(), Color::white());
    drawer->Draw(list);
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlDrawListRenderer> drawer;
  DrawList list;
  Texture a{8, 8, {255, 0, 0, 255}};
  Texture b{4, 4, {0, 0, 255, 255}};
};

TEST_F(DrawListUploads, a_texture_is_uploaded_once_and_again_only_when_its_pixels_change) {
  Draw({&a, &b});
  Draw({&a, &b});
  Draw({&b, &a, nullptr});
  EXPECT_EQ(drawer->uploads(), 2);
  a.SetPixel(0, 0, {0, 255, 0, 255});
  Draw({&a, &b});
  EXPECT_EQ(drawer->uploads(), 3);
  // Resize and Fill both change b, yet the next draw uploads it just once.
  b.Resize(16, 16);
  b.Fill({1, 2, 3, 255});
  Draw({&a, &b});
  EXPECT_EQ(drawer->uploads(), 4);
  EXPECT_EQ(drawer->cachedTextures(), 2u);
}

TEST_F(DrawListUploads, after_a_device_reset_every_texture_is_uploaded_again) {
  Draw({&a, &b});
  drawer->DropTextures();
  EXPECT_EQ(drawer->cachedTextures(), 0u);
  Draw({&a, &b});
  // Two uploads before the drop and two after it.
  EXPECT_EQ(drawer->uploads(), 4);
}

TEST_F(DrawListUploads, copies_no_frame_uses_are_let_go) {
  Draw({&a, &b});
  // Long enough without a for its copy to be released, while b stays in use. Drawing a again is
  // then the third upload.
  for (int i = 0; i < SdlDrawListRenderer::kUnusedListsBeforeRelease + 60; ++i) Draw({&b});
  EXPECT_EQ(drawer->cachedTextures(), 1u);
  Draw({&a});
  EXPECT_EQ(drawer->uploads(), 3);
}

TEST_F(DrawListUploads, small_textures_share_an_atlas_page_so_alternating_ones_are_one_draw_call) {
  Draw({&a, &b, &a, &b, nullptr});
  EXPECT_EQ(drawer->atlasPages(), 1u);
  EXPECT_EQ(drawer->drawCalls(), 2);  // the atlas, then the untextured quad
  Texture large(SdlDrawListRenderer::kAtlasMaxSide + 1, 8, {9, 9, 9, 255});
  Texture point(8, 8, {1, 1, 1, 255});
  point.filterMode = FilterMode::Point;  // sampled otherwise: a page of its own kind
  // Neighbouring quads here never share a texture or page: atlas, large, atlas, point page, atlas
  // make five calls. The large texture is one pixel over the atlas limit and so adds no page.
  Draw({&a, &large, &b, &point, &a});
  EXPECT_EQ(drawer->drawCalls(), 5);
  EXPECT_EQ(drawer->atlasPages(), 2u);
}

TEST_F(DrawListUploads, coordinates_outside_the_texture_draw_from_a_copy_of_its_own) {
  list.Reset(64, 64);
  const Vector2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
  // Coordinates from -0.5 to 1.5 would reach into neighbouring textures on a shared page.
  list.AddQuad(&a, corners, {-0.5f, -0.5f, 1.5f, 1.5f}, Color::white());
  list.AddQuad(&b, corners, UvRect::Full(), Color::white());
  drawer->Draw(list);
  EXPECT_EQ(drawer->drawCalls(), 2);
  EXPECT_EQ(drawer->atlasPages(), 1u);  // only b went into the atlas
}

}  // namespace
}  // namespace engine
