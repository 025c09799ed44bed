/*
 * Checks the integer vectors, the cell bound, the direction steps and the float rounding helpers
 * against worked values. Operations with many edge cases use small tables of input and expected
 * result. Exact float comparison is used where the values are exact in binary, and approximate
 * comparison where they are not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "puzzle_engine/grid/direction_extensions.h"
#include "puzzle_engine/grid/int_bound.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/grid/int_vector3.h"
#include "puzzle_engine/grid/vector_extensions.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// INT32_MIN has no positive counterpart, so both negating it and dividing it by -1 leave it
// unchanged, while the other axis of the same vector is still negated normally.
TEST(IntVector2, arithmetic_wraps_and_division_truncates_with_the_stated_edge_cases) {
  struct Case {
    IntVector2 got, want;
  } cases[] = {
      {IntVector2(7, 8) / 2, {3, 4}},
      {IntVector2(-7, 8) / 2, {-3, 4}},
      {IntVector2(5, -5) / 0, {0, 0}},
      {IntVector2(INT32_MIN, 6) / -1, {INT32_MIN, -6}},
      {IntVector2(2, 3) * 4, {8, 12}},
      {IntVector2(INT32_MAX, 0) + IntVector2(1, 0), {INT32_MIN, 0}},
      {IntVector2(INT32_MIN, 0) - IntVector2(1, 0), {INT32_MAX, 0}},
      {-IntVector2(INT32_MIN, 3), {INT32_MIN, -3}},
      {IntVector2(1, 2).NewWithDeltaX(-3), {-2, 2}},
      {IntVector2(1, 2).NewWithDeltaY(5), {1, 7}},
  };
  // The computed vector is added to the failure text, which helps to find the row that failed.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.got.ToString();
}

TEST(IntVector2, dot_product_is_an_integer_sum_made_float_at_the_end) {
  // 2 * 4 + 3 * 5 = 23.
  float dot = IntVector2(2, 3) * IntVector2(4, 5);
  EXPECT_EQ(dot, 23.0f);
  // 65536 * 65536 wraps to 0 before the conversion.
  EXPECT_EQ(IntVector2(65536, 0) * IntVector2(65536, 0), 0.0f);
}

TEST(IntVector2, lengths_and_distances) {
  IntVector2 p(3, -4);
  // The gaps are 3 and 4: their sum is the Manhattan distance and the larger one the crude
  // distance.
  EXPECT_EQ(IntVector2::zero.ManhattanDistance(p), 7);
  EXPECT_EQ(IntVector2::zero.CrudeDistance(p), 4);
  EXPECT_EQ(IntVector2(1, 1).CrudeDistance(IntVector2::zero), 1);
  EXPECT_EQ(p.magnitude(), 5.0f);
  EXPECT_EQ(p.GetSquaredLength(), 25);
  EXPECT_EQ(p.sqrMagnitude(), 25.0f);
}

TEST(IntVector2, text_equality_and_hash) {
  EXPECT_EQ(IntVector2(3, -1).ToString(), "(3,-1)");
  EXPECT_TRUE(IntVector2(1, 2).Equals(IntVector2(1, 2)));
  // The coordinates match, but the any holds another type, and that alone makes it unequal.
  EXPECT_FALSE(IntVector2(1, 2).Equals(IntVector3(1, 2, 0)));
  EXPECT_FALSE(IntVector2(1, 2).Equals(3));
  EXPECT_FALSE(IntVector2(1, 2).Equals(std::any()));
  EXPECT_TRUE(IntVector2::none == IntVector2(INT32_MIN, INT32_MIN));
  // != is derived by the language from operator==, as the struct declares none of its own.
  EXPECT_TRUE(IntVector2::none != IntVector2::zero);
  EXPECT_EQ(std::hash<IntVector2>()(IntVector2(5, 9)), std::hash<IntVector2>()(IntVector2(5, 9)));
}

TEST(IntVector2, casts_from_float_vectors_truncate_toward_zero) {
  // -0.5 becomes 0 rather than -1, since the fraction is cut, not floored. NaN and 3e10 both fail
  // the range test in Truncate and give INT32_MIN, so that last row equals IntVector2::none.
  struct Case {
    Vector2 from;
    IntVector2 want;
  } cases[] = {
      {{-0.5f, 2.7f}, {0, 2}},
      {{-1.5f, -2.5f}, {-1, -2}},
      {{2.9f, -0.5f}, {2, 0}},
      {{std::numeric_limits<float>::quiet_NaN(), 3e10f}, {INT32_MIN, INT32_MIN}},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<IntVector2>(c.from), c.want);
  EXPECT_EQ(static_cast<IntVector2>(Vector3(1.9f, -1.9f, 7.f)), IntVector2(1, -1));
}

TEST(IntVector2, mixes_with_float_vectors) {
  // Halves and quarters are exact in binary, so the sums below can be compared with ==.
  Vector2 v(0.5f, 0.25f);
  IntVector2 a(2, 3);
  EXPECT_EQ(a + v, Vector2(2.5f, 3.25f));
  EXPECT_EQ(v + a, Vector2(2.5f, 3.25f));
  EXPECT_EQ(a - v, Vector2(1.5f, 2.75f));
  EXPECT_EQ(v - a, Vector2(-1.5f, -2.75f));
  // Compiles only while the conversions to float vectors stay implicit.
  Vector2 as2 = a;
  Vector3 as3 = a;
  EXPECT_EQ(as2, Vector2(2.f, 3.f));
  EXPECT_EQ(as3, Vector3(2.f, 3.f, 0.f));
}

TEST(IntVector3, twins_of_the_2d_operations) {
  IntVector3 a(1, 2, 3);
  EXPECT_EQ(a + IntVector3::one, IntVector3(2, 3, 4));
  EXPECT_EQ(a - IntVector3::forward, IntVector3(1, 2, 2));
  EXPECT_EQ(-a, IntVector3(-1, -2, -3));
  EXPECT_EQ(a - Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 1.5f, 2.5f));
  EXPECT_EQ(Vector3(0.5f, 0.5f, 0.5f) - a, Vector3(-0.5f, -1.5f, -2.5f));
  // Each axis is cut toward zero: -1.5 gives -1 and 0.9 gives 0.
  EXPECT_EQ(static_cast<IntVector3>(Vector3(-1.5f, 2.5f, 0.9f)), IntVector3(-1, 2, 0));
  EXPECT_EQ(static_cast<IntVector3>(Vector2(3.7f, -3.7f)), IntVector3(3, -3, 0));
  EXPECT_EQ(static_cast<Vector2>(a), Vector2(1.f, 2.f));
  EXPECT_EQ(a.ToString(), "(1,2,3)");
  EXPECT_EQ(IntVector3::maxValue, IntVector3(INT32_MAX, INT32_MAX, INT32_MAX));
  EXPECT_EQ(IntVector3::none, IntVector3::minValue);
}

TEST(IntBound, contains_excludes_the_max_corner) {
  IntBound b{{0, 0}, {7, 8}};
  EXPECT_TRUE(b.Contains({0, 0}));
  // (6, 7) is the last cell inside, one short of the max corner on both axes.
  EXPECT_TRUE(b.Contains({6, 7}));
  EXPECT_FALSE(b.Contains({7, 0}));
  EXPECT_FALSE(b.Contains({0, 8}));
  EXPECT_FALSE(b.Contains({-1, 0}));
  EXPECT_EQ(b.ToString(), "[(0,0), (7,8)]");
}

// A value outside the named directions, here 9, steps nowhere, just as None does.
TEST(Directions, unit_steps_and_none_for_anything_else) {
  struct Case {
    Direction dir;
    IntVector2 step;
  } cases[] = {{Direction::Left, {-1, 0}}, {Direction::Right, {1, 0}}, {Direction::Up, {0, 1}},
               {Direction::Down, {0, -1}}, {Direction::None, {0, 0}}, {static_cast<Direction>(9), {0, 0}}};
  for (const auto& c : cases) {
    // The vector form and the two single-axis forms must agree for each direction.
    EXPECT_EQ(Extensions::DirToVector2(c.dir), c.step);
    EXPECT_EQ(Extensions::DirToX(c.dir), c.step.x);
    EXPECT_EQ(Extensions::DirToY(c.dir), c.step.y);
  }
}

TEST(VectorExtensions, rounding_goes_to_the_even_neighbour) {
  // Both halves go to the even side, 2.5 to 2 and -2.5 to -2, while 3.5 below goes up to 4.
  EXPECT_EQ(VectorExtensions::Round(Vector2(2.5f, -2.5f)), IntVector2(2, -2));
  EXPECT_EQ(VectorExtensions::Round(Vector2(3.5f, 0.49f)), IntVector2(4, 0));
  EXPECT_EQ(VectorExtensions::Round(Vector3(0.5f, 1.5f, -1.5f)), IntVector3(0, 2, -2));
  // -0.5 rounds to 0 and z is dropped.
  EXPECT_EQ(VectorExtensions::RoundToIntVector2(Vector3(-0.5f, 2.5f, 9.f)), IntVector2(0, 2));
}

TEST(VectorExtensions, magnitudes_normalisation_and_clamp) {
  // y is ignored: the square root of 9 + 16 is 5, whatever the 100.
  EXPECT_EQ(VectorExtensions::GetMagnitudeXZ(Vector3(3.f, 100.f, 4.f)), 5.f);
  Vector2 n = VectorExtensions::Normalize(IntVector2(3, -4));
  // 3 / 5 and -4 / 5 have no exact binary form, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, -0.8f);
  // The zero vector differs by type: the 2D form gives NaN on both axes, the 3D form below gives
  // zero. NaN never equals itself, so isnan is needed.
  Vector2 nan = VectorExtensions::Normalize(IntVector2::zero);
  EXPECT_TRUE(std::isnan(nan.x) && std::isnan(nan.y));
  EXPECT_EQ(VectorExtensions::Normalize(IntVector3::zero), Vector3::zero());
  EXPECT_EQ(VectorExtensions::Normalize(IntVector3(0, 0, 2)), Vector3(0.f, 0.f, 1.f));
  // Each axis is clamped on its own: -5 rises to 0, 5 falls to 1 and 0.5 is already in range.
  EXPECT_EQ(Extensions::Clamp(Vector3(-5.f, 5.f, 0.5f), Vector3(0.f, 0.f, 0.f), Vector3(1.f, 1.f, 1.f)),
            Vector3(0.f, 1.f, 0.5f));
}

}  // namespace
