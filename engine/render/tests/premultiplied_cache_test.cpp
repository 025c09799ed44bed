/*
 * Checks the cache of alpha-scaled texture copies, first by asking it directly and then through
 * two rasterizers that draw the same list. A copy is found by texture and stays valid until the
 * texture is marked changed.
 */
#include "engine/render/premultiplied_cache.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"

namespace engine {
namespace {

TEST(PremultipliedCache, one_copy_per_translucent_texture_made_again_only_when_it_changes) {
  PremultipliedCache cache;
  Texture opaque(4, 4, Color32{10, 20, 30, 255});
  Texture glass(4, 4, Color32{200, 100, 50, 128});
  EXPECT_EQ(cache.For(opaque), nullptr);  // sampled as it is
  const auto first = cache.For(glass);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.For(glass), first);
  EXPECT_EQ((*first)[0].a, 128);
  // Full scaling gives about 200 * 128 / 255 = 100.
  EXPECT_LT((*first)[0].r, 200);  // scaled by the alpha
  glass.At(0, 0) = Color32{0, 0, 0, 0};
  glass.MarkChanged();
  const auto second = cache.For(glass);
  EXPECT_NE(second, first);
  EXPECT_EQ((*second)[0], (Color32{0, 0, 0, 0}));
  EXPECT_EQ((*first)[0].a, 128);  // a draw still holding the old copy keeps it whole
  // Only the newer copy of 16 texels is counted, although the old one is still held here.
  EXPECT_EQ(cache.bytes(), 16 * sizeof(Color32));
}

TEST(PremultipliedCache, rasterizers_alive_together_share_their_copies) {
  Texture glass(64, 64, Color32{200, 100, 50, 128});
  DrawList list;
  list.Reset(32, 32);
  list.AddQuad(&glass, {{0, 0}, {32, 0}, {32, 32}, {0, 32}}, UvRect{}, Color{1, 1, 1, 1});
  SoftwareRasterizer a(1), b(2);
  Texture ta, tb;
  a.Draw(list, ta);
  b.Draw(list, tb);
  const auto cache = PremultipliedCache::Shared();
  // Both rasterizers are still alive at this point, and their draws together made one entry, not
  // one each.
  EXPECT_EQ(cache->size(), 1u);
  EXPECT_EQ(cache->bytes(), 64 * 64 * sizeof(Color32));
  EXPECT_EQ(ta.At(5, 5), tb.At(5, 5));
}

}  // namespace
}  // namespace engine
