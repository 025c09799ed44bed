/*
 * Holds the number writer to engine::ToInvariantString, which serves as the reference through
 * EarlierText, so no expected texts are listed. The values come from EdgeValues, from random bit
 * patterns and from random short decimals that suit the writer's shortcut for doubles. The
 * generator has a fixed seed, so a failure comes back on the next run.
 */
#include "foundation/json_stream/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/number_format.h"

namespace {

// The writer's number text as it was made before: the invariant text, ".0" added to a whole
// number without exponent.
template <class T>
std::string EarlierText(T value) {
  std::string text = engine::ToInvariantString(value);
  // "NaN" and "Infinity" contain no point and no E, so without the finite test they would get ".0"
  // as well.
  if (std::isfinite(value) && text.find_first_of(".Ee") == std::string::npos) text += ".0";
  return text;
}

template <class T>
std::vector<T> EdgeValues() {
  using L = std::numeric_limits<T>;
  std::vector<T> values = {0, -T(0), 1, -1, T(0.1), T(0.5), T(1.5), T(2) / 3, T(1) / 3, L::min(), L::max(),
                           L::lowest(), L::denorm_min(), L::epsilon(), T(123456789), T(1234567), T(9999999),
                           T(0.3), T(100), T(1e7), T(1e6), T(12345678)};
  // Each side of the switches to and from exponent form, and of whole numbers.
  for (int e = -30; e <= 30; ++e) {
    const T p = std::pow(T(10), T(e));
    // The neighbours of a power of ten fall on different sides of a switch: just below 1e15 the
    // text is 999999999999999.9, at 1e15 it is 1E+15.
    for (T v : {p, std::nextafter(p, T(0)), std::nextafter(p, L::max()), T(1.25) * p, T(9.5) * p, T(-3.75) * p})
      values.push_back(v);
  }
  // 1234567890123456 has 16 digits, which raises the precision to 16 and keeps it in fixed
  // notation, though 1e15 with the same exponent leaves it.
  for (double whole : {123456789012345.0, 999999999999999.0, 1e15, 1e16, 1234567890123456.0, 4503599627370496.0})
    values.push_back(static_cast<T>(whole));
  return values;
}

TEST(JsonNumberText, doubles_and_floats_keep_the_earlier_text) {
  for (double v : EdgeValues<double>()) {
    EXPECT_EQ(json_text::JsonDoubleText(v), EarlierText(v)) << std::hexfloat << v;
    char buffer[json_text::kNumberTextSize];
    // The buffer gets no closing zero, so the text ends at the returned pointer.
    EXPECT_EQ(std::string(buffer, json_text::WriteJsonDouble(buffer, v)), EarlierText(v));
  }
  for (float v : EdgeValues<float>()) EXPECT_EQ(json_text::JsonFloatText(v), EarlierText(v)) << std::hexfloat << v;
  for (double v : {NAN, INFINITY, -INFINITY}) {
    EXPECT_EQ(json_text::JsonDoubleText(v), EarlierText(v));
    EXPECT_EQ(json_text::JsonFloatText(static_cast<float>(v)), EarlierText(static_cast<float>(v)));
  }

  // Random bit patterns over the whole range, and numbers of the sizes documents hold.
  std::mt19937_64 random(20260314);
  std::uniform_real_distribution<double> everyday(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double bits = std::bit_cast<double>(random());
    // Bit patterns with all exponent bits set are infinities or NaN, which are covered above.
    if (std::isfinite(bits)) {
      ASSERT_EQ(json_text::JsonDoubleText(bits), EarlierText(bits)) << std::hexfloat << bits;
    }
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(single)) {
      ASSERT_EQ(json_text::JsonFloatText(single), EarlierText(single)) << std::hexfloat << single;
    }
    // Short decimals: whole numbers, cents, binary fractions, and the same near 10^15.
    const double whole = std::round(everyday(random) * 1e8);
    // Mixes values the shortcut can take, such as whole / 1e7 with at most seven decimals, with
    // ones that mostly need the full conversion, such as whole / 3e8 or the neighbour of whole /
    // 100.
    for (double v : {whole, whole / 128, whole / 1e7, whole / 3e8, std::nextafter(whole / 100, 0.0),
                     (whole + 1e15) / 4, whole * 1e-11, 1e15 - std::fabs(whole) / 8})
      ASSERT_EQ(json_text::JsonDoubleText(v), EarlierText(v)) << std::hexfloat << v;
    const double day = std::round(everyday(random) * 100) / 100;
    ASSERT_EQ(json_text::JsonDoubleText(day), EarlierText(day));
    ASSERT_EQ(json_text::JsonFloatText(static_cast<float>(day)), EarlierText(static_cast<float>(day)));
  }
}

}  // namespace
