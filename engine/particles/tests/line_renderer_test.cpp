/*
 * Checks the geometry of lines and the bookkeeping of trails without drawing a pixel. Line tests
 * build the vertex strip directly and compare positions and colours. Trail tests move an object
 * frame by frame and watch points being added, held and dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/particles/line_renderer.h"
#include "engine/particles/trail_renderer.h"

namespace engine {
namespace {

TEST(LineRenderer, StripHasTwoVerticesPerPointWithWidthAndColourAlongTheLine) {
  TestWorld world;
  auto go = GameObject::Create("Line");
  auto line = go->AddComponent<LineRenderer>();
  line->SetPositions({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}});
  line->startWidth = 2.f;
  line->endWidth = 0.f;
  line->startColor = Color::red();
  line->endColor = Color::blue();
  std::vector<LineRenderer::StripVertex> strip;
  line->BuildStrip(strip);
  ASSERT_EQ(strip.size(), 6u);
  // Vertices come in pairs, one on each side of the line, half the width away: width 2 puts them
  // at y 1 and -1.
  EXPECT_EQ(strip[0].position, (Vector3{0.f, 1.f, 0.f}));
  EXPECT_EQ(strip[1].position, (Vector3{0.f, -1.f, 0.f}));
  // The middle point is halfway from width 2 to 0, so its width is 1 and its offset 0.5.
  EXPECT_EQ(strip[2].position, (Vector3{1.f, 0.5f, 0.f}));
  EXPECT_EQ(strip[5].position, (Vector3{2.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(strip[2].color.r, 0.5f);
  EXPECT_EQ(strip[4].color, Color::blue());

  line->useWorldSpace = false;
  go->transform().localPosition = {0.f, 10.f, 0.f};
  line->BuildStrip(strip);
  // In local space the object's y of 10 is added to the offset of 1.
  EXPECT_EQ(strip[0].position, (Vector3{0.f, 11.f, 0.f}));

  // One point has no direction to widen across, so the strip comes back empty, with the old
  // vertices gone.
  line->SetPositionCount(1);
  line->BuildStrip(strip);
  EXPECT_TRUE(strip.empty());
  EXPECT_THROW(line->SetPosition(3, {}), IndexOutOfRangeException);
}

TEST(TrailRenderer, KeepsRecentPositionsWhileEmittingAndLetsThemExpire) {
  TestWorld world;
  auto go = GameObject::Create("Comet");
  auto trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  for (int i = 0; i < 10; ++i) {
    go->transform().localPosition.x += 1.f;
    world.Step();
  }
  EXPECT_EQ(trail->positionCount(), 10);  // all younger than 0.25 s
  // Index 0 is the newest point.
  EXPECT_EQ(trail->GetPosition(0).x, 10.f);
  trail->emitting = false;
  go->transform().localPosition.x += 1.f;
  world.Step();
  EXPECT_EQ(trail->GetPosition(0).x, 10.f);
  // Twenty frames of 1/60 s are about 0.33 s, longer than the trail's 0.25 s, so points expire
  // even with emitting off.
  world.StepFrames(20);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  world.Step();
  world.Step();  // standing still: one point only
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
