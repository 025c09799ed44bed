#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/draw_list_diff.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A translucent checker, so that filtering and blending both show in the pixels.
Texture Checker(Color32 a, Color32 b) {
  Texture t(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t.At(x, y) = (x + y) % 2 ? a : b;
  t.MarkChanged();
  return t;
}

void Quad(DrawList& list, const Texture* texture, float x, float y, float w, float h, Color tint, float turn = 0) {
  const float c = std::cos(turn), s = std::sin(turn), cx = x + w / 2, cy = y + h / 2;
  auto at = [&](float dx, float dy) { return Vector2{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
  const Vector2 corners[4] = {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
  list.AddQuad(texture, corners, UvRect{}, tint);
}

// One step of a little scene: a background, a board of gems of which one slides, one
// turns and one fades, a gem that comes and goes, a clipped panel with a changing
// colour, and a texture whose pixels change now and then.
void Scene(int step, DrawList& list, Texture& gem, Texture& badge) {
  list.Reset(160, 120);
  list.Clear({0, 0, 160, 120}, Color32{20, 30, 60, 255});
  for (int i = 0; i < 12; ++i) {
    float x = 10.f + (i % 4) * 30.f, y = 10.f + (i / 4) * 30.f;
    float turn = 0;
    Color tint{1, 1, 1, 1};
    if (i == 5) x += step * 1.3f;
    if (i == 6) turn = step * 0.2f;
    if (i == 7) tint.a = 1.f - step * 0.04f;
    Quad(list, &gem, x, y, 20.5f, 20.5f, tint, turn);
  }
  if (step % 7 < 3) Quad(list, &gem, 130, 90, 12, 12, Color{1, 0.5f, 0.5f, 1});
  list.PushClip({100, 5, 150, 40});
  Quad(list, nullptr, 95, 0, 60, 30, Color{step % 4 * 0.25f, 0.4f, 0.8f, 0.7f});
  list.PopClip();
  if (step % 5 == 2) {
    badge.At(step % 8, 3) = Color32{255, 255, 0, 200};
    badge.MarkChanged();
  }
  Quad(list, &badge, 60, 95, 16, 16, Color{1, 1, 1, 1});
}

TEST(DirtyRectangles, redrawing_only_the_changed_areas_gives_the_full_picture_for_any_thread_count) {
  for (int threads : {1, 3}) {
    Texture gem = Checker({200, 40, 40, 255}, {250, 200, 90, 160});
    Texture badge = Checker({40, 200, 90, 255}, {20, 20, 20, 120});
    SoftwareRasterizer partial(threads), full(threads);
    DrawList before, after;
    Texture kept, whole;
    Scene(0, before, gem, badge);
    partial.Draw(before, kept);
    for (int step = 1; step < 24; ++step) {
      Scene(step, after, gem, badge);
      std::vector<RectInt> areas;
      ASSERT_TRUE(AddChangedAreas(before, after, areas)) << step;
      MergeAreas(areas);
      std::int64_t drawn = 0;
      for (const RectInt& r : areas) drawn += static_cast<std::int64_t>(r.width) * r.height;
      EXPECT_LT(drawn, 160 * 120 / 2) << step;  // the point of it
      partial.Draw(after, kept, areas);
      full.Draw(after, whole);
      ASSERT_EQ(kept.width(), whole.width());
      for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
          ASSERT_EQ(kept.At(x, y), whole.At(x, y)) << "step " << step << " at " << x << "," << y << ", threads " << threads;
      std::swap(before, after);
    }
  }
}

TEST(DirtyRectangles, a_list_of_another_shape_or_size_needs_a_whole_redraw) {
  Texture gem = Checker({200, 40, 40, 255}, {250, 200, 90, 160});
  Texture badge = Checker({40, 200, 90, 255}, {20, 20, 20, 120});
  DrawList a, b;
  Scene(0, a, gem, badge);
  std::vector<RectInt> areas;
  Scene(0, b, gem, badge);
  EXPECT_TRUE(AddChangedAreas(a, b, areas));
  EXPECT_TRUE(areas.empty());  // the same drawing changes nothing
  b.AddQuad(&badge, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, UvRect{}, Color{1, 1, 1, 1});
  Quad(b, &gem, 1, 1, 2, 2, Color{1, 1, 1, 1});  // a new command
  EXPECT_FALSE(AddChangedAreas(a, b, areas));
  Scene(0, b, gem, badge);
  b.Reset(161, 120);
  EXPECT_FALSE(AddChangedAreas(a, b, areas));
}

TEST(DirtyRectangles, merging_joins_overlaps_and_keeps_the_count_bounded) {
  std::vector<RectInt> areas = {{0, 0, 10, 10}, {5, 5, 10, 10}, {100, 100, 4, 4}, {0, 0, 3, 3}};
  MergeAreas(areas);
  ASSERT_EQ(areas.size(), 3u);  // the tiny one inside the first joins it; the overlapping pair stays apart
  std::vector<RectInt> many;
  for (int i = 0; i < 20; ++i) many.push_back({i * 20, 0, 5, 5});
  MergeAreas(many, 4);
  EXPECT_EQ(many.size(), 4u);
  int covered = 0;
  for (const RectInt& r : many) covered += r.width;
  EXPECT_GE(covered, 20 * 5);
}

}  // namespace
}  // namespace engine
