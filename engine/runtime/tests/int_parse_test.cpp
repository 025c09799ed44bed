/*
 * Table-driven checks of the integer parsers and of the half-even rounding helpers. The Try forms
 * report failure through their result, while the plain forms throw FormatException for malformed
 * text and OverflowException for a number that does not fit.
 */
#include "engine/runtime/int_parse.h"

#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/rounding.h"

namespace engine {
namespace {

TEST(IntParse, accepts_what_the_platform_accepts) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {"42", true, 42},          {" \t-17\r\n", true, -17}, {"+5", true, 5},       {"007", true, 7},
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},           {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"", false, 0},            {"  ", false, 0},      {"-", false, 0},
      {"1.0", false, 0},         {"1e3", false, 0},         {"0x10", false, 0},    {"1 2", false, 0},
      {"--1", false, 0},         {"1,000", false, 0},       {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at 99 so that the value check also proves a failed parse overwrites the output with
    // 0.
    std::int32_t v = 99;
    EXPECT_EQ(TryParseInt32(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // The explicit length 3 keeps the NUL in the view, so this covers a trailing NUL after the
  // digits.
  EXPECT_EQ(ParseInt32OrNone(std::string_view("12\0", 3)), 12);
  std::int64_t big = 0;
  EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
  EXPECT_THROW(ParseInt32("x"), FormatException);
  EXPECT_THROW(ParseInt32("3000000000"), OverflowException);
}

TEST(Rounding, halves_go_to_the_even_neighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(RoundHalfEven(3.5), 4.0);
  EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
  EXPECT_EQ(RoundHalfEven(2.6), 3.0);
  EXPECT_EQ(RoundHalfEvenToInt32(-3.5), -4);
  // Doubles near 1e15 are 0.125 apart, so the half is exact and this is a true tie.
  EXPECT_EQ(RoundHalfEvenToInt64(1e15 + 0.5), 1000000000000000);
  // Rounds to 2147483648, one above the largest int32.
  EXPECT_THROW(RoundHalfEvenToInt32(2147483647.6), OverflowException);
  EXPECT_THROW(RoundHalfEvenToInt32(std::nan("")), OverflowException);
  EXPECT_THROW(RoundHalfEvenToInt64(9.3e18), OverflowException);
}

}  // namespace
}  // namespace engine
