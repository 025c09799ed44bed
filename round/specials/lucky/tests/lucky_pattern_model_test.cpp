/*
 * Checks the lucky pictures in both forms, as row strings and as colour grids, and the random
 * choice between them. Two tests read pictures by shape and layout and compare the forms with each
 * other and with a few fixed cells. The other two compare the shared random generator's state
 * after a call with an expected one, so they notice a wrong number of draws as well as a wrong
 * picture.
 */
#include "round/specials/lucky/lucky_pattern_model.h"

#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "round/specials/lucky/special_boosts_run_state.h"

namespace {

// A new fixture is built for each test, so no test depends on the run state another one left
// behind.
struct LuckyPictures : ::testing::Test {
  LuckyPictures() { SpecialBoostsRunState::ResetForTests(); }
};

// Every shipped picture converts: the right size, only gem colours, and the grid reads the
// row strings bottom up (the last row string is row 0).
TEST_F(LuckyPictures, every_shipped_picture_converts_to_a_colour_grid_with_the_last_row_at_the_bottom) {
  struct Layout {
    LayoutSize layout;
    int width, rows;
  };
  for (const Layout& l : {Layout{LayoutSize::SevenByEight, 7, 8}, Layout{LayoutSize::NineByTen, 10, 9}}) {
    for (int s = 0; s < LuckyPatternModel::ShapeCount; ++s) {
      const auto shape = static_cast<LuckyPatternModel::ShapeName>(s);
      const auto& rows = LuckyPatternModel::GetLevelLayoutForShape(shape, l.layout);
      // Stops here on a wrong row count, because the loop below indexes rows up to l.rows - 1.
      ASSERT_EQ(static_cast<int>(rows.size()), l.rows) << s;
      const auto grid = LuckyPatternModel::GetLevelLayoutForShapeAsColors(shape, l.layout);
      ASSERT_EQ(grid.size, IntVector2(l.width, l.rows)) << s;
      for (int y = 0; y < l.rows; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(l.rows - 1 - y)];
        for (int x = 0; x < l.width; ++x) {
          const int color = static_cast<int>(grid(x, y));
          ASSERT_GE(color, 1);
          ASSERT_LE(color, 5);
          // A cell takes four characters and a bar, so cells start 5 apart with the digit at
          // offset 2: x = 6 reads character 32. The range check above keeps the colour to one
          // digit, which a one-character substring can match.
          EXPECT_EQ(row.substr(static_cast<std::size_t>(x) * 5 + 2, 1), std::to_string(color)) << s << " " << x << y;
        }
      }
    }
  }
}

TEST_F(LuckyPictures, pictures_keep_their_tabled_cells) {
  using S = LuckyPatternModel::ShapeName;
  EXPECT_EQ(LuckyPatternModel::GetLevelLayoutForShape(S::Heart, LayoutSize::SevenByEight).front(),
            " o3 | o3 | o3 | o3 | o3 | o3 | o3 ");
  struct Cell {
    S shape;
    LayoutSize layout;
    int x, y;  // y from the bottom
    EntityColor color;
  };
  const Cell cells[] = {
      {S::Heart, LayoutSize::SevenByEight, 3, 0, EntityColor::Green},    // the heart's tip
      {S::Rainbow, LayoutSize::SevenByEight, 0, 7, EntityColor::Yellow},  // top left
      {S::Rainbow, LayoutSize::NineByTen, 9, 0, EntityColor::Green},
      {S::House, LayoutSize::NineByTen, 4, 8, EntityColor::Yellow},
      {S::Rain, LayoutSize::SevenByEight, 6, 0, EntityColor::Purple},
      {S::Smiley, LayoutSize::NineByTen, 0, 0, EntityColor::Purple},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(LuckyPatternModel::GetLevelLayoutForShapeAsColors(c.shape, c.layout)(c.x, c.y), c.color)
        << static_cast<int>(c.shape);
}

TEST_F(LuckyPictures, custom_layout_has_no_random_picture_and_no_draw_and_other_layouts_fail) {
  engine::Random::Shared().InitState(5);
  const auto before = engine::Random::Shared().GetState();
  EXPECT_FALSE(LuckyPatternModel::GetRandomLevelLayoutAsColors(LayoutSize::Custom).isSet());
  EXPECT_TRUE(LuckyPatternModel::GetRandomLevelLayout(LayoutSize::Custom).empty());
  // Neither call above may use up a draw, since an extra one would shift the later results of a
  // seeded round.
  EXPECT_EQ(engine::Random::Shared().GetState(), before);
  try {
    LuckyPatternModel::GetLevelLayoutForShapeAsColors(LuckyPatternModel::ShapeName::Star, LayoutSize::Custom);
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "currentLayout");
  }
}

TEST_F(LuckyPictures, a_random_picture_is_one_draw_over_the_twelve_shapes) {
  engine::Random::Shared().InitState(9);
  // The copy predicts the index without moving the shared generator, so it has to be taken before
  // the call under test.
  engine::Random copy = engine::Random::Shared();
  const int expected = copy.Range(0, LuckyPatternModel::ShapeCount);
  const auto grid = LuckyPatternModel::GetRandomLevelLayoutAsColors(LayoutSize::NineByTen);
  EXPECT_EQ(engine::Random::Shared().GetState(), copy.GetState());
  EXPECT_EQ(grid.entries, LuckyPatternModel::shapesAsColors10x9()[static_cast<std::size_t>(expected)].entries);
}

}  // namespace
