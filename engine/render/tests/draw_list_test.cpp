/*
 * Checks two halves of drawing: how a DrawList records quads, triangles and clears as indexed
 * commands, and which pixels SoftwareRasterizer makes of them. Each list must be given its size
 * with Reset, which also sets the outermost clip. The recording tests read the commands and
 * indices straight from the list. The pixel tests pass the finished list through Rasterize and
 * read the texture that comes back. Coordinates are target pixels with y growing downwards, so a
 * larger y is a lower row.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/software_rasterizer.h"
#include "engine/render/texture.h"
#include "engine/runtime/exceptions.h"

namespace {

using engine::ClipRect;
using engine::Color;
using engine::Color32;
using engine::DrawList;
using engine::DrawVertex;
using engine::Texture;
using engine::UvRect;
using engine::Vector2;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Corners go round from (x0, y0) through (x1, y0) and (x1, y1) to (x0, y1). A null texture gives a
// quad of plain tint colour, which the clip and blend tests use.
void Square(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1, Color tint) {
  const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  list.AddQuad(texture, corners, UvRect::Full(), tint);
}

// The target starts as an empty texture and is read afterwards at the list's size, so Draw has to
// size it. One thread is the default; only the thread-count test asks for more.
Texture Rasterize(const DrawList& list, int threads = 1) {
  Texture target;
  engine::SoftwareRasterizer(threads).Draw(list, target);
  return target;
}

TEST(DrawList, quads_of_one_texture_and_clip_share_a_command_until_either_changes) {
  Texture a(2, 2), b(2, 2);
  DrawList list;
  list.Reset(100, 100);
  Square(list, &a, 0, 0, 10, 10, Color::white());
  Square(list, &a, 10, 0, 20, 10, Color::white());
  ASSERT_EQ(list.commands().size(), 1u);
  // Two quads of two triangles each, so 2 x 6 = 12 indices in the one command.
  EXPECT_EQ(list.commands()[0].indexCount, 12u);
  EXPECT_EQ(list.commands()[0].textureId, a.id());

  Square(list, &b, 0, 0, 10, 10, Color::white());
  list.PushClip({5, 5, 50, 50});
  Square(list, &b, 0, 0, 10, 10, Color::white());
  list.PopClip();
  Square(list, &b, 0, 0, 10, 10, Color::white());
  // The four are a, b, b under the pushed clip, and b after the pop. The last has the same texture
  // and clip as the second but is not joined to it, since the clipped quad lies between them and
  // draw order must hold.
  ASSERT_EQ(list.commands().size(), 4u);
  EXPECT_EQ(list.commands()[2].clip, (ClipRect{5, 5, 50, 50}));
  EXPECT_EQ(list.commands()[3].clip, (ClipRect{0, 0, 100, 100}));

  // A texture whose pixels changed is another drawing for back-ends.
  const auto before = a.version();
  a.SetPixel(0, 0, kWhite);
  EXPECT_GT(a.version(), before);
  Square(list, &a, 0, 0, 1, 1, Color::white());
  EXPECT_EQ(list.commands().back().textureVersion, a.version());
}

TEST(DrawList, clips_nest_by_intersection_and_pop_restores) {
  DrawList list;
  list.Reset(100, 80);
  list.PushClip({10, 10, 60, 60});
  list.PushClip({40, 0, 200, 50});
  // The four numbers are edges, not a corner and a size: left max(10, 40) = 40, top max(10, 0) =
  // 10, right min(60, 200) = 60, bottom min(60, 50) = 50.
  EXPECT_EQ(list.currentClip(), (ClipRect{40, 10, 60, 50}));
  list.PushClip({0, 0, 5, 5});  // outside: nothing is added while it holds
  EXPECT_TRUE(list.currentClip().empty());
  Square(list, nullptr, 0, 0, 100, 100, Color::white());
  EXPECT_TRUE(list.indices().empty());
  list.PopClip();
  list.PopClip();
  list.PopClip();
  EXPECT_EQ(list.currentClip(), (ClipRect{0, 0, 100, 80}));
  // Three pushes were matched by three pops. The screen clip set by Reset is not a pushed one, so
  // a fourth pop throws instead of removing it.
  EXPECT_THROW(list.PopClip(), engine::InvalidOperationException);
}

TEST(DrawList, triangles_with_bad_indices_are_refused) {
  DrawList list;
  list.Reset(10, 10);
  const DrawVertex v[3] = {{0, 0}, {1, 0}, {0, 1}};
  // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
  const std::uint32_t bad[3] = {0, 1, 3};
  EXPECT_THROW(list.AddTriangles(nullptr, v, bad), engine::ArgumentOutOfRangeException);
  const std::uint32_t good[4] = {0, 1, 2, 2};  // a trailing partial triangle is dropped
  list.AddTriangles(nullptr, v, good);
  // Exactly 3 also shows that the refused call above left no indices behind.
  EXPECT_EQ(list.indices().size(), 3u);
}

TEST(DrawList, same_drawing_compares_geometry_textures_and_size) {
  Texture t(1, 1);
  DrawList a, b;
  for (DrawList* l : {&a, &b}) {
    l->Reset(20, 20);
    l->Clear({0, 0, 20, 20}, kBlack);
    Square(*l, &t, 1, 1, 5, 5, Color::white());
  }
  EXPECT_TRUE(a.SameDrawing(b));
  b.Reset(20, 20);
  b.Clear({0, 0, 20, 20}, kBlack);
  // Only the bottom edge differs, 6 instead of 5, so the texture and size match and geometry alone
  // must tell the lists apart.
  Square(b, &t, 1, 1, 5, 6, Color::white());
  EXPECT_FALSE(a.SameDrawing(b));
  b.Reset(20, 20);
  b.Clear({0, 0, 20, 20}, kBlack);
  // No pixel is touched. List a recorded the texture before this mark and b records it after, so
  // equal geometry is still another drawing.
  t.MarkChanged();
  Square(b, &t, 1, 1, 5, 5, Color::white());
  EXPECT_FALSE(a.SameDrawing(b));
}

TEST(SoftwareRasterizer, quads_stay_inside_their_clip_and_clears_fill_their_rectangle) {
  DrawList list;
  list.Reset(20, 20);
  list.Clear({0, 0, 20, 20}, kBlack);
  // Right and bottom edges are exclusive: columns and rows 5 to 9 are painted, while 4 and 10 keep
  // the black clear.
  list.PushClip({5, 5, 10, 10});
  Square(list, nullptr, 0, 0, 20, 20, Color(1, 0, 0, 1));
  list.PopClip();
  const Texture out = Rasterize(list);
  EXPECT_EQ(out.GetPixel(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(out.GetPixel(9, 9), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(out.GetPixel(4, 7), kBlack);
  EXPECT_EQ(out.GetPixel(10, 7), kBlack);
  EXPECT_EQ(out.GetPixel(7, 10), kBlack);
}

TEST(SoftwareRasterizer, triangles_fill_their_half_and_interpolate_colours) {
  DrawList list;
  list.Reset(10, 10);
  list.Clear({0, 0, 10, 10}, kBlack);
  // The lower-left half of the square, red at the top-left corner, blue along the bottom.
  const DrawVertex v[3] = {{0, 0, {255, 0, 0, 255}}, {10, 10, {0, 0, 255, 255}}, {0, 10, {0, 0, 255, 255}}};
  const std::uint32_t i[3] = {0, 1, 2};
  list.AddTriangles(nullptr, v, i);
  const Texture out = Rasterize(list);
  EXPECT_EQ(out.GetPixel(8, 2), kBlack);  // above the diagonal
  // Colour is taken at pixel centres. At (0, 1) the centre has y = 1.5, so red weighs 1 - 0.15 =
  // 0.85, about 217. At (1, 9) y = 9.5 leaves red 0.05, about 13, and blue about 242.
  const Color32 top = out.GetPixel(0, 1), bottom = out.GetPixel(1, 9);
  EXPECT_GT(top.r, 200);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 40);
}

TEST(SoftwareRasterizer, triangles_sharing_an_edge_blend_each_pixel_once) {
  // A translucent square split along its diagonal, the diagonal through pixel centres, with
  // a colour per corner so it is not drawn as one quad.
  DrawList list;
  list.Reset(8, 8);
  list.Clear({0, 0, 8, 8}, kBlack);
  // The last corner's blue is 254 where the others have 255; that one step is what makes the
  // colours differ while red stays uniform for the checks.
  const DrawVertex v[4] = {{0, 0, {255, 255, 255, 128}}, {8, 0, {255, 255, 255, 128}},
                           {8, 8, {255, 255, 255, 128}}, {0, 8, {255, 255, 254, 128}}};
  const std::uint32_t both[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(nullptr, v, both);
  const Texture out = Rasterize(list);
  // Compares each diagonal pixel with one off the diagonal in the same column. Blending once over
  // black gives 128; a pixel filled by both triangles would reach about 192, and one filled by
  // neither would stay 0.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out.GetPixel(i, i).r, out.GetPixel(i, (i + 3) % 8).r) << i;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_NEAR(out.GetPixel(x, y).r, 128, 1) << x << "," << y;
}

TEST(SoftwareRasterizer, additive_blend_adds_and_saturates) {
  DrawList list;
  list.Reset(4, 4);
  list.Clear({0, 0, 4, 4}, Color32{100, 200, 50, 255});
  list.SetBlend(engine::BlendMode::Additive);
  Square(list, nullptr, 0, 0, 4, 4, Color(0.5f, 0.5f, 0.5f, 1.f));
  const Texture out = Rasterize(list);
  const Color32 p = out.GetPixel(2, 2);
  // Half intensity adds 127.5 to each channel: 100 becomes about 228 and 50 about 178, while 200
  // would pass 255 and stops there.
  EXPECT_NEAR(p.r, 228, 1);
  EXPECT_EQ(p.g, 255);
  EXPECT_NEAR(p.b, 178, 1);
  EXPECT_EQ(p.a, 255);
}

TEST(SoftwareRasterizer, the_picture_does_not_depend_on_the_thread_count) {
  Texture checker(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.SetPixel(x, y, (x + y) % 2 ? kWhite : Color32{200, 40, 40, 180});
  DrawList list;
  list.Reset(720, 1280);
  list.Clear({0, 0, 720, 1280}, Color32{10, 20, 30, 255});
  for (int k = 0; k < 40; ++k) {
    // The remainders scatter the quads over the target. Some run off it: k = 0 puts a rotated
    // corner at x = -10, and k = 38 starts at y = 1178 and ends at 1511.
    const float x = static_cast<float>(k * 17 % 600), y = static_cast<float>(k * 31 % 1200);
    const Vector2 rotated[4] = {{x + 30, y}, {x + 130, y + 40}, {x + 90, y + 140}, {x - 10, y + 100}};
    list.AddQuad(&checker, rotated, UvRect::Full(), Color(1, 1, 1, 0.7f));
    Square(list, &checker, x, y, x + 77, y + 333, Color(0.5f, 1.f, 1.f, 1.f));
  }
  const DrawVertex v[3] = {{0, 0, {255, 0, 0, 128}}, {700, 600, {0, 255, 0, 128}}, {100, 1270, {0, 0, 255, 128}}};
  const std::uint32_t i[3] = {0, 1, 2};
  list.AddTriangles(nullptr, v, i);
  const Texture one = Rasterize(list, 1);
  const Texture four = Rasterize(list, 4);
  ASSERT_EQ(one.width(), four.width());
  // Exact equality, with no tolerance: overlapping translucent shapes must blend in list order and
  // round alike however the work is divided.
  EXPECT_TRUE(std::equal(one.pixels().begin(), one.pixels().end(), four.pixels().begin()));
}

}  // namespace
