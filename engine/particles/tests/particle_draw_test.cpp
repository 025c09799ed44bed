/*
 * Draws particles, lines and trails through the real renderer and checks the resulting pixels. The
 * fixture tests use a small target where a world unit is 10 pixels and the origin falls on pixel
 * (20, 20), so expected edges can be worked out by hand. The closing demo runs a fuller scene for
 * a second and makes only loose checks, since its particles are random.
 */
#include <gtest/gtest.h>

#include "engine/particles/line_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/particles/trail_renderer.h"
#include <cmath>

#include "engine/render/tests/render_fixture.h"

namespace engine {
namespace {

using render_test::kBackground;
using render_test::kRed;

// Joins the test base with the shared render fixture, which supplies the world, the renderer and
// the pixel helpers used below.
struct ParticleDrawTest : ::testing::Test, render_test::RenderFixture {};

TEST_F(ParticleDrawTest, ParticlesAreQuadsOfTheirSizeAtTheirPositions) {
  auto go = GameObject::Create("Sparks");
  auto system = go->AddComponent<ParticleSystem>();
  system->playOnAwake = false;
  // With no speed the particle stays at the origin, which fixes the pixels to test.
  system->startSpeed = 0.f;
  system->startSize = 1.f;
  system->startLifetime = 10.f;
  auto draw = go->AddComponent<ParticleSystemRenderer>();
  draw->sprite = Square(kRed);
  system->Emit(1);
  world.Step();
  renderer.Render();
  EXPECT_EQ(renderer.drawnCount(), 1u);
  EXPECT_EQ(renderer.frame().GetPixel(20, 20), kRed);
  // Size 1 is 10 pixels wide, so the quad covers 15 to 25: 16 is inside and 26 outside.
  EXPECT_EQ(renderer.frame().GetPixel(16, 16), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(26, 20), kBackground);
  system->Clear();
  EXPECT_EQ(PixelAfterFrame(20, 20), kBackground);
}

TEST_F(ParticleDrawTest, LinesDrawAStripOfTheirWidthAndTrailsOnlyWhileTheyHavePoints) {
  auto go = GameObject::Create("Line");
  auto line = go->AddComponent<LineRenderer>();
  line->SetPositions({{-2.f, -1.f, 0.f}, {2.f, -1.f, 0.f}});
  line->startWidth = line->endWidth = 0.4f;
  line->startColor = line->endColor = Color::FromColor32(kRed);
  EXPECT_EQ(PixelAfterFrame(5, 30), kRed);   // world y -1 is row 30
  // Width 0.4 is 4 pixels around row 30, so the line covers about rows 28 to 32 and misses 27.
  EXPECT_EQ(renderer.frame().GetPixel(5, 27), kBackground);

  auto comet = GameObject::Create("Comet");
  auto trail = comet->AddComponent<TrailRenderer>();
  // Turned off before the first step, so the trail never gains a point and must not count as
  // drawn.
  trail->emitting = false;
  world.Step();
  renderer.Render();
  EXPECT_EQ(renderer.drawnCount(), 1u);  // only the line
}

// A small effects scene (glowing sparks, a fading trail, a two-colour line) drawn headless;
// the picture lands in the test's working folder as motion_demo.png for a look by eye.
TEST(ParticleDrawDemo, AnEffectsSceneDrawsAndIsWrittenAsAPicture) {
  TestWorld world;
  Screen::SetSize(400, 400);
  auto cam = GameObject::Create("Main Camera");
  cam->SetTag(Camera::kMainCameraTag);
  auto camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5.f;
  camera->backgroundColor = Color::FromRgb(0x202040);
  auto fx = GameObject::Create("Sparks");
  auto sparks = fx->AddComponent<ParticleSystem>();
  // Two colours are bounds: each particle gets its own random blend of them.
  sparks->startColor = {Color::FromRgb(0xFFD040), Color::FromRgb(0xFF6020)};
  sparks->startSize = {0.2f, 0.6f};
  sparks->startSpeed = {1.f, 3.f};
  sparks->startLifetime = {0.5f, 1.5f};
  sparks->rateOverTime = 80.f;
  sparks->colorOverLifetimeEnabled = true;
  // The gradient multiplies the start colour, so white to clear white fades the alpha and leaves
  // the hue alone.
  sparks->colorOverLifetime = ColorGradient::FromTo(Color::white(), Color{1.f, 1.f, 1.f, 0.f});
  sparks->gravityModifier = 0.2f;
  fx->AddComponent<ParticleSystemRenderer>()->blend = BlendMode::Additive;
  auto line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-4.f, -4.f, 0.f}, {0.f, -3.f, 0.f}, {4.f, -4.f, 0.f}});
  line->startWidth = 0.3f;
  line->endWidth = 0.05f;
  line->startColor = Color::cyan();
  line->endColor = Color::magenta();
  auto comet = GameObject::Create("Comet");
  auto trail = comet->AddComponent<TrailRenderer>();
  trail->time = 1.f;
  trail->startWidth = 0.4f;
  // One second of frames: the comet goes from x -4 to 1.9 along a sine wave around y 3, leaving a
  // curved trail.
  for (int i = 0; i < 60; ++i) {
    comet->transform().localPosition = {-4.f + static_cast<float>(i) * 0.1f, 3.f + std::sin(static_cast<float>(i) * 0.2f), 0.f};
    world.Step();
  }
  Renderer renderer;
  renderer.Render();
  // The count is of renderers that drew, not of quads: sparks, line and trail.
  EXPECT_EQ(renderer.drawnCount(), 3u);
  // About 80 sparks are born in the second. The 40 or so younger than 0.5 s must all be alive, and
  // longer lifetimes add to them.
  EXPECT_GT(sparks->particleCount(), 40);
  EXPECT_NE(renderer.frame().GetPixel(200, 200), Color::FromRgb(0x202040).ToColor32());  // the sparks' centre
  renderer.WritePng("motion_demo.png");
}

}  // namespace
}  // namespace engine
