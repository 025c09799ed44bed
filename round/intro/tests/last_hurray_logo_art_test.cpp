// The last hurray's logo art. GAME_ROUND_SHOTS=<folder> also writes it there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/test_world.h"
#include "engine/render/png_codec.h"
#include "round/intro/last_hurray_logo_art.h"

namespace {

using namespace LastHurrayLogoArt;

bool Gold(engine::Color32 p) { return p.a > 200 && p.r > 220 && p.g > 120 && p.b < 140 && p.r > p.b + 100; }
bool Dark(engine::Color32 p) { return p.a > 200 && p.r < 40 && p.g < 25 && p.b < 80; }

TEST(LastHurrayLogoArt, the_name_stands_in_gold_with_a_dark_outline_inside_the_plate_under_the_gems) {
  engine::TestWorld world;
  const engine::Texture logo = Logo();
  const engine::Texture glow = Glow();
  if (const char* dir = std::getenv("GAME_ROUND_SHOTS")) {
    std::filesystem::create_directories(dir);
    engine::PngCodec::Write(logo, std::filesystem::path(dir) / "last-hurray-logo.png");
    engine::PngCodec::Write(glow, std::filesystem::path(dir) / "last-hurray-glow.png");
  }
  ASSERT_EQ(logo.width(), kLogoWidth);
  ASSERT_EQ(logo.height(), kLogoHeight);
  // A shape of its own, not a box: the corners are see-through.
  for (auto [x, y] : {std::pair{0, 0}, {kLogoWidth - 1, 0}, {0, kLogoHeight - 1}, {kLogoWidth - 1, kLogoHeight - 1}})
    EXPECT_EQ(logo.GetPixel(x, y).a, 0) << x << "," << y;

  // The band through the plate's middle, inside its gold rim (which ends at x 47 there),
  // holds the letters: gold fill and a dark outline, clear of the rim on both sides.
  const int bandTop = 260, bandBottom = 340, rimLeft = 56, rimRight = kLogoWidth - 56;
  int gold = 0, dark = 0, left = kLogoWidth, right = 0;
  for (int y = bandTop; y < bandBottom; ++y)
    for (int x = rimLeft; x < rimRight; ++x) {
      const engine::Color32 p = logo.GetPixel(x, y);
      if (Dark(p)) ++dark;
      if (!Gold(p)) continue;
      ++gold;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_GT(gold, 8000);
  EXPECT_GT(dark, 8000);
  EXPECT_GT(left, rimLeft + 8);
  EXPECT_LT(right, rimRight - 8);
  EXPECT_GT(right - left, kLogoWidth / 2);  // a name across the plate, not a speck

  // The gems rise above the plate in the board's colours: red on the left, purple on the right.
  auto anyOf = [&](int x0, int x1, int y0, int y1, auto test) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (test(logo.GetPixel(x, y))) return true;
    return false;
  };
  EXPECT_TRUE(anyOf(60, 140, 150, 190, [](engine::Color32 p) { return p.a > 200 && p.r > 180 && p.g < 90; }));
  EXPECT_TRUE(anyOf(630, 710, 150, 190, [](engine::Color32 p) { return p.a > 200 && p.b > 120 && p.r > 90 && p.g < 60; }));

  // The glow is brightest in the middle and fades to nothing at its rim.
  EXPECT_GT(glow.GetPixel(kGlowWidth / 2, kGlowHeight / 2).a, 240);
  EXPECT_LT(glow.GetPixel(0, kGlowHeight / 2).a, 8);
  EXPECT_LT(glow.GetPixel(kGlowWidth / 2, 0).a, 8);
}

}  // namespace
