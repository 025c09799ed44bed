#include <gtest/gtest.h>

#include "engine/particles/line_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/tests/render_fixture.h"

namespace engine {
namespace {

using render_test::kBackground;
using render_test::kRed;

struct ParticleDrawTest : ::testing::Test, render_test::RenderFixture {};

TEST_F(ParticleDrawTest, ParticlesAreQuadsOfTheirSizeAtTheirPositions) {
  auto go = GameObject::Create("Sparks");
  auto system = go->AddComponent<ParticleSystem>();
  system->playOnAwake = false;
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
  EXPECT_EQ(renderer.frame().GetPixel(5, 27), kBackground);

  auto comet = GameObject::Create("Comet");
  auto trail = comet->AddComponent<TrailRenderer>();
  trail->emitting = false;
  world.Step();
  renderer.Render();
  EXPECT_EQ(renderer.drawnCount(), 1u);  // only the line
}

}  // namespace
}  // namespace engine
