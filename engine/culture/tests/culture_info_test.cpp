/*
 * Checks the N and F formats for three cultures, the rounding of halves, and that other formats
 * ignore the culture.
 */
#include <gtest/gtest.h>

#include "engine/culture/culture_info.h"

namespace {

TEST(CultureInfo, writes_grouped_and_fixed_numbers_with_the_cultures_separators) {
  struct Case {
    const char* culture;
    std::int64_t integer;
    double real;
    const char* n0;
    const char* f2;
  };
  // The Spanish row shows that N groups even four digits while F never groups.
  for (const Case& c : {Case{"en-US", 1234567, 4.5, "1,234,567", "4.50"},
                        Case{"de-DE", 1234567, 4.5, "1.234.567", "4,50"},
                        Case{"es-ES", 1234, 1234.5, "1.234", "1234,50"},
                        Case{"en-US", -9876, -0.125, "-9,876", "-0.13"}}) {
    engine::CultureInfo culture(c.culture);
    EXPECT_EQ(culture.FormatNumber(c.integer, "N0"), c.n0) << c.culture;
    EXPECT_EQ(culture.FormatNumber(c.real, "F2"), c.f2) << c.culture;
  }
}

TEST(CultureInfo, rounds_halves_away_from_zero_and_leaves_other_formats_invariant) {
  engine::CultureInfo de("de-DE");
  // 2.5 and 0.125 are exact in binary, so these are true halves; rounding to even would give "2"
  // and "0,12".
  EXPECT_EQ(de.FormatNumber(2.5, "N0"), "3");
  EXPECT_EQ(de.FormatNumber(0.125, "F2"), "0,13");
  EXPECT_EQ(de.FormatNumber(std::int64_t{7}, "D3"), "007");
  EXPECT_EQ(de.FormatNumber(1234.5, "N1"), "1.234,5");
}

}  // namespace
