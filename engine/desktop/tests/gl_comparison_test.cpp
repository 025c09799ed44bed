// The accelerated draw-list back-end against the software rasterizer: the same screen drawn
// by both must agree within 8 per channel on at least 99% of the pixels. Needs an X display
// with OpenGL (tools/test.sh starts Xvfb with Mesa); skipped without one unless
// GAME_REQUIRE_GL is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/desktop/desktop_front_end.h"
#include "engine/desktop/sdl_draw_list_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture_service.h"
#include "engine/render/software_rasterizer.h"
#include "engine/ui/sample_screen.h"
#include "engine/desktop/tests/sample_scene.h"

// LeakSanitizer's switches, present only in the sanitizer build. Mesa and D-Bus keep
// allocations for the life of the process and are unloaded before the leak check, so what
// they allocate while a GL window is open is not counted; the offscreen tests check ours.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Agreement {
  double share = 0;  // pixels within 8 on every channel
  int worst = 0;
};

Agreement Compare(const Texture& a, const Texture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return {};
  long close = 0;
  Agreement result;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Color32 p = a.At(x, y), q = b.At(x, y);
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      result.worst = std::max(result.worst, d);
      if (d <= 8) ++close;
    }
  }
  result.share = static_cast<double>(close) / (static_cast<double>(a.width()) * a.height());
  return result;
}

class OpenGlBackEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    const bool required = std::getenv("GAME_REQUIRE_GL") != nullptr;
    if (!display || !*display) {
      if (required) FAIL() << "GAME_REQUIRE_GL is set but there is no X display";
      GTEST_SKIP() << "no X display (tools/test.sh starts Xvfb)";
    }
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    if (__lsan_disable) __lsan_disable();
    leakCheckOff_ = true;
    std::string whyNot;
    frontEnd = DesktopFrontEnd::Open({.renderer = "opengl", .width = kWidth, .height = kHeight}, whyNot);
    if (!frontEnd) {
      if (required) FAIL() << whyNot;
      GTEST_SKIP() << whyNot;
    }
    ASSERT_EQ(frontEnd->window().rendererName(), "opengl");
  }

  void TearDown() override {
    drawer_.reset();
    frontEnd.reset();
    SDL_Quit();  // lets SDL close its D-Bus connection and GL library
    if (leakCheckOff_ && __lsan_enable) __lsan_enable();
  }

  // What the GPU draws from the list, read back from the window before presenting.
  Texture DrawOnGpu(const DrawList& list) {
    SDL_Renderer* sdl = frontEnd->window().renderer();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    drawer().Draw(list);
    Texture out(list.width(), list.height());
    EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), out.pitch()), 0)
        << SDL_GetError();
    SDL_RenderPresent(sdl);
    return out;
  }
  SdlDrawListRenderer& drawer() {
    if (!drawer_) drawer_ = std::make_unique<SdlDrawListRenderer>(frontEnd->window().renderer());
    return *drawer_;
  }

  TestWorld world;
  std::unique_ptr<DesktopFrontEnd> frontEnd;
  std::unique_ptr<SdlDrawListRenderer> drawer_;
  bool leakCheckOff_ = false;
};

TEST_F(OpenGlBackEnd, the_sample_screen_matches_the_software_rasterizer) {
  ASSERT_EQ(Screen::width(), kWidth);
  testing::BuildSampleScreen();
  world.Step();
  Renderer renderer;
  renderer.Render();
  ASSERT_EQ(renderer.drawList().width(), kWidth);
  const Texture& software = renderer.frame();
  const Texture gpu = DrawOnGpu(renderer.drawList());
  const Agreement agreement = Compare(software, gpu);
  EXPECT_GE(agreement.share, 0.99) << "worst channel difference " << agreement.worst;
}

TEST_F(OpenGlBackEnd, the_ui_sample_screen_matches_the_software_rasterizer) {
  RegisterUiSampleScreen();
  ASSERT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
  world.StepFrames(2);
  Renderer renderer;
  renderer.Render();
  ASSERT_GT(renderer.drawnCount(), 0u);
  const Texture& software = renderer.frame();
  const Agreement agreement = Compare(software, DrawOnGpu(renderer.drawList()));
  EXPECT_GE(agreement.share, 0.99) << "worst channel difference " << agreement.worst;
}

TEST_F(OpenGlBackEnd, clips_vertex_colours_additive_blending_and_clears_match_the_software_rasterizer) {
  DrawList list;
  list.Reset(kWidth, kHeight);
  list.Clear({0, 0, kWidth, kHeight}, {20, 30, 60, 255});
  list.Clear({200, 20, 50, 60}, {200, 120, 40, 255});
  const DrawVertex triangle[] = {{10.f, 10.f, {255, 0, 0, 255}, 0, 0},
                                 {250.f, 40.f, {0, 255, 0, 200}, 0, 0},
                                 {60.f, 300.f, {0, 0, 255, 128}, 0, 0}};
  const std::uint32_t indices[] = {0, 1, 2};
  list.AddTriangles(nullptr, triangle, indices);
  auto gem = std::make_shared<Texture>(TextureGenerators::Gem(64, GemShape::Hexagon, Color::FromRgb(0x43A047)));
  list.PushClip({40.f, 150.f, 190.5f, 330.f});
  const Vector2 corners[4] = {{20.f, 140.f}, {230.f, 170.f}, {200.f, 380.f}, {-10.f, 350.f}};
  list.AddQuad(gem.get(), corners, UvRect::Full(), Color(1.f, 1.f, 1.f, 0.9f));
  list.PopClip();
  list.SetBlend(BlendMode::Additive);
  const Vector2 glow[4] = {{100.f, 250.f}, {260.f, 250.f}, {260.f, 460.f}, {100.f, 460.f}};
  list.AddQuad(gem.get(), glow, {0.25f, 0.25f, 0.75f, 0.75f}, Color(0.5f, 0.4f, 1.f, 0.6f));
  list.SetBlend(BlendMode::Alpha);

  Texture software;
  SoftwareRasterizer().Draw(list, software);
  const Agreement agreement = Compare(software, DrawOnGpu(list));
  EXPECT_GE(agreement.share, 0.99) << "worst channel difference " << agreement.worst;
}

TEST_F(OpenGlBackEnd, the_worlds_capture_reads_back_from_the_gpu_like_the_software_capture) {
  testing::BuildSampleScreen();
  world.Step();
  const Camera& camera = *Camera::MainOrAny();
  auto* service = world.runtime().FindService<ScreenCaptureService>();
  ASSERT_TRUE(service && service->capture.get() == &frontEnd->screenCapture());
  auto gpu = service->capture->Capture(camera, kWidth / 2, kHeight / 2);
  auto software = SoftwareScreenCapture().Capture(camera, kWidth / 2, kHeight / 2);
  ASSERT_TRUE(gpu && software);
  EXPECT_EQ(gpu->filterMode, FilterMode::Bilinear);
  const Agreement agreement = Compare(*software, *gpu);
  EXPECT_GE(agreement.share, 0.99) << "worst channel difference " << agreement.worst;
  frontEnd.reset();
  EXPECT_FALSE(service->capture);  // the slot does not outlive the window
}

}  // namespace
}  // namespace engine
