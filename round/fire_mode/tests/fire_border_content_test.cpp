/*
 * Builds the border for a 7 by 8 board, renders it through a camera and judges flames by the
 * colour of the drawn pixels. The one test samples bands on the edges before, during and after
 * fire mode, and the board's middle while it runs, and follows the ambient sound alongside.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/sound_synth/generated_sounds.h"
#include "round/fire_mode/fire_border_content.h"

namespace {

struct FireBorderContent : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<MagicFireBorderView> view;
  engine::Renderer renderer{1};

  FireBorderContent() {
    engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
    auto camera = engine::GameObject::Create("Camera");
    camera->transform().localPosition = engine::Vector3(0, 0, -10);
    auto cam = camera->AddComponent<engine::Camera>();
    // Half the view's height: 7 gives the 14 units that PixelAt divides by, so the two change
    // together.
    cam->orthographicSize = 7.f;
    cam->backgroundColor = engine::Color::FromBytes(20, 20, 40);
    auto board = engine::GameObject::Create("Board");
    view = BuildMagicFireBorder(*board, {7, 8});
    world.Step();
    view->Init();
  }
  // The frame's pixel at a world point (the camera shows 14 units over 1280 pixels).
  engine::Color32 PixelAt(float x, float y) {
    renderer.Render();
    const auto& frame = renderer.frame();
    constexpr float perUnit = 1280.f / 14.f;
    // The world origin falls on pixel (360, 640) and rows count downward: the point (0, 4) lands
    // in row 640 - 365.7, cut to 274.
    const int px = static_cast<int>(360.f + x * perUnit);
    const int py = static_cast<int>(640.f - y * perUnit);
    return frame.GetPixel(px, py);
  }
  // The background (20, 20, 40) fails on red alone.
  static bool Fiery(engine::Color32 c) { return c.r > 150 && c.r > c.b + 60; }
  // How many points of a grid over the world rectangle show flames.
  int FieryPoints(float x0, float y0, float x1, float y1) {
    // Both ends are sampled, 11 by 5 points, so the result runs from 0 to 55.
    int fiery = 0;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 4; ++j)
        fiery += Fiery(PixelAt(x0 + (x1 - x0) * static_cast<float>(i) / 10.f, y0 + (y1 - y0) * static_cast<float>(j) / 4.f))
                     ? 1
                     : 0;
    return fiery;
  }
};

TEST_F(FireBorderContent, FlamesBurnAlongEveryEdgeWhileFireModeRunsAndTheBoardStaysClear) {
  // Init leaves the flames unlit, so this band around the bottom edge at y = -4 starts out empty.
  EXPECT_EQ(FieryPoints(-3.f, -4.3f, 3.f, -3.7f), 0);
  view->StartFireMode();
  EXPECT_TRUE(view->_ambientSound->isPlaying());
  world.StepFrames(40);
  // Every edge burns along its band.
  EXPECT_GT(FieryPoints(-3.f, -4.3f, 3.f, -3.7f), 10);
  EXPECT_GT(FieryPoints(-3.f, 3.7f, 3.f, 4.3f), 10);
  EXPECT_GT(FieryPoints(-3.8f, -1.f, -3.2f, 1.f), 10);
  EXPECT_GT(FieryPoints(3.2f, -1.f, 3.8f, 1.f), 10);
  EXPECT_EQ(FieryPoints(-2.5f, -2.5f, 2.5f, 2.5f), 0);
  if (const char* path = std::getenv("GAME_FIRE_BORDER_PNG")) renderer.WritePng(path);

  view->StopFireMode();
  world.StepFrames(20);
  EXPECT_EQ(FieryPoints(-3.f, -4.3f, 3.f, -3.7f), 0);
  EXPECT_EQ(FieryPoints(3.2f, -1.f, 3.8f, 1.f), 0);
  EXPECT_FALSE(view->_ambientSound->isPlaying());
}

}  // namespace
