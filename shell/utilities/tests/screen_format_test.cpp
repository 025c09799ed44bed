/*
 * Checks how a screen format is chosen, stored and turned into allowed orientations. The fixture
 * sets a fake display on the static engine screen; the format helper then reads the stored format
 * or, without one, decides by the diagonal that the tablet helper measures. A stored 2 means
 * landscape and 1 portrait. The helpers keep static state, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "shell/utilities/tablet_detection_helper.h"

namespace {

struct ScreenFormat : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  // The members are built before this body runs, so the preferences reopen with the temporary data
  // root already in place.
  ScreenFormat() {
    engine::PlayerPrefs::ReopenInstance();
    TabletDetectionHelper::ResetForTests();
  }
  ~ScreenFormat() override { TabletDetectionHelper::ResetForTests(); }
  // A display of the given diagonal at 100 dpi on both axes (6 : 8 sides).
  void Display(float diagonalInches) {
    // Adding 0.5 rounds to whole pixels: 7.1 inches gives 426 by 568, a diagonal of 710 pixels.
    engine::Screen::SetSize(static_cast<int>(diagonalInches * 60.f + 0.5f), static_cast<int>(diagonalInches * 80.f + 0.5f));
    engine::Screen::SetAxisDpi(100.f, 100.f);
  }
};

TEST_F(ScreenFormat, first_start_decides_by_the_diagonal_and_stores_the_answer) {
  struct Case {
    float diagonal;
    bool landscape;
  };
  // 7.05 trims to 7.0 and so stays portrait like 7.0 itself; 7.1 is the first trimmed value here
  // that gives landscape.
  for (Case c : {Case{7.0f, false}, Case{7.1f, true}, Case{6.99f, false}, Case{7.05f, false}}) {
    // Otherwise the format stored by the previous case would win and this diagonal would not be
    // measured.
    engine::PlayerPrefs::Instance().DeleteAll();
    TabletDetectionHelper::ResetForTests();
    Display(c.diagonal);
    EXPECT_EQ(ScreenFormatDetectionHelper::IsLandscape(), c.landscape) << c.diagonal;
    EXPECT_EQ(ScreenFormatDetectionHelper::GetSavedScreenFormat(), c.landscape ? 2 : 1);
  }
}

TEST_F(ScreenFormat, a_stored_format_wins_without_measuring) {
  ScreenFormatDetectionHelper::SetSavedScreenFormat(2);
  // Measuring with zero dpi logs a warning, so the empty log below shows that no measurement was
  // made.
  engine::Screen::SetAxisDpi(0.f, 0.f);
  EXPECT_TRUE(ScreenFormatDetectionHelper::IsLandscape());
  EXPECT_FALSE(TabletDetectionHelper::isTablet.has_value());
  EXPECT_TRUE(world.log().Entries().empty());
  // Saved at once: a fresh store over the same file reads it.
  engine::PlayerPrefs fresh(engine::PlayerPrefs::Instance().FilePath());
  EXPECT_EQ(fresh.GetInt(ScreenFormatDetectionHelper::PreferedScreenFormat), 2);
}

TEST_F(ScreenFormat, trims_to_one_decimal_by_truncation) {
  EXPECT_FLOAT_EQ(TabletDetectionHelper::TrimToOneDecimal(6.99f), 6.9f);
  EXPECT_FLOAT_EQ(TabletDetectionHelper::TrimToOneDecimal(7.05f), 7.0f);
}

TEST_F(ScreenFormat, without_per_axis_dpi_warns_and_uses_the_engine_dpi) {
  // The diagonal is 1000 pixels, which makes 10 inches at the engine's 100 dpi.
  engine::Screen::SetSize(800, 600);
  engine::Screen::SetAxisDpi(0.f, 0.f);
  engine::Screen::SetDpi(100.f);
  EXPECT_FLOAT_EQ(TabletDetectionHelper::DeviceDiagonalSizeInInches(), 10.f);
  auto warnings = world.log().Messages(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // Searching backwards from position 0 tests for a prefix, which leaves the exception text after
  // it free.
  EXPECT_EQ(warnings[0].rfind("Something went wrong with TabletDetectionHelper.GetDPI dpi from loom: 100 \n exception: ", 0), 0u)
      << warnings[0];
}

TEST_F(ScreenFormat, orientation_setup_allows_only_the_chosen_pair) {
  ScreenFormatDetectionHelper::SetSavedScreenFormat(2);
  ScreenFormatDetectionHelper::SetupScreenOrientation();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeRight());
  EXPECT_FALSE(engine::Screen::autorotateToPortrait());
  EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown());
  ScreenFormatDetectionHelper::SetSavedScreenFormat(1);
  ScreenFormatDetectionHelper::SetupScreenOrientation();
  EXPECT_TRUE(engine::Screen::autorotateToPortrait());
  EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft());
}

}  // namespace
