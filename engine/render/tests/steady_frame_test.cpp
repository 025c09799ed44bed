// The steady render frame allocates nothing: counted by replacing the global allocator for
// this test binary.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"

#include "engine/render/tests/render_fixture.h"
#include "engine/testing/allocation_counter.h"

namespace {

TEST(SteadyRenderFrame, allocates_nothing) {
  render_test::RenderFixture scene;
  auto gem = render_test::RenderFixture::Square(render_test::kRed);
  auto shaded = engine::Sprite::Create(engine::TextureGenerators::Gem(32, engine::GemShape::Hexagon,
                                                                      engine::Color::FromRgb(0x8E24AA)),
                                       {0.5f, 0.5f}, 32.f);
  for (int i = 0; i < 300; ++i) {
    auto r = scene.AddSprite("sprite", i % 2 ? gem : shaded,
                             {static_cast<float>(i % 20) * 0.2f - 2.f, static_cast<float>(i / 20) * 0.25f - 2.f, 0.f});
    r->sortingLayer = 100 * (i % 5);
    r->sortingOrder = -(i % 7);
    r->color = engine::Color(1.f, 1.f, 1.f, i % 3 ? 1.f : 0.5f);
  }
  for (int i = 0; i < 3; ++i) {  // the first frames size the buffers
    scene.world.Step();
    scene.renderer.Render();
  }
  ASSERT_EQ(scene.renderer.drawnCount(), 300u);

  const long long before = engine::AllocationCount();
  for (int i = 0; i < 20; ++i) scene.renderer.Render();
  EXPECT_EQ(engine::AllocationCount() - before, 0);

  // Frames that change and are rasterized allocate nothing either, on one thread or several.
  for (int threads : {1, 4}) {
    engine::Renderer renderer(threads);
    auto moving = scene.AddSprite("moving", gem);
    for (int i = 0; i < 3; ++i) {
      renderer.Render();
      renderer.frame();
    }
    const long long drawnBefore = engine::AllocationCount();
    for (int i = 0; i < 10; ++i) {
      moving->transform().localPosition.x = 0.01f * static_cast<float>(i + 1);
      renderer.Render();
      renderer.frame();
    }
    EXPECT_EQ(engine::AllocationCount() - drawnBefore, 0) << threads << " threads";
    EXPECT_EQ(renderer.rasterizeCount(), 11);  // the first frame, then every moved one
    engine::Object::DestroyImmediate(&moving->gameObject());
  }

  // The count is live (the replacement allocator is the one in use).
  const long long counted = engine::AllocationCount();
  auto probe = std::make_unique<int>(1);
  EXPECT_GT(engine::AllocationCount(), counted);
}

}  // namespace
