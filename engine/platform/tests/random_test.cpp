/*
 * Pins down the random generator's exact output, its 16-byte state, and the edges of its integer
 * and float ranges. Most tests seed their own generator, so results repeat from run to run; the
 * last reseeds the process-wide one. Draws advances the generator it is handed, so the order of
 * calls matters throughout.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

std::vector<std::int32_t> Draws(Random& r, int count, std::int32_t n) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(r.Range(0, n));
  return out;
}

TEST(Random, the_algorithm_and_state_layout_stay_fixed) {
  // These numbers are part of every saved replay; a change here breaks them all.
  Random r(1);
  // Four 32-bit words, low byte first: the first is the seed, 1, and the second is 0x6C078966.
  Random::StateBytes expected = {0x01, 0x00, 0x00, 0x00, 0x66, 0x89, 0x07, 0x6C,
                                 0x3F, 0xCB, 0x4A, 0x71, 0xDC, 0xE6, 0xFF, 0xDB};
  EXPECT_EQ(r.GetState(), expected);
  EXPECT_EQ(r.NextUInt(), 3690984874u);
  EXPECT_EQ(r.NextUInt(), 2346916618u);
  EXPECT_EQ(r.Range(0, 100), 66);
}

TEST(Random, a_saved_state_replays_the_same_draws) {
  Random r(12345);
  // Moves off the freshly seeded state, so the save is taken mid-sequence.
  Draws(r, 10, 7);
  auto saved = r.GetState();
  auto first = Draws(r, 50, 1000);
  float f1 = r.value();
  float f2 = r.Range(-3.0f, 3.0f);

  Random other(999);
  other.SetState(saved);
  EXPECT_EQ(Draws(other, 50, 1000), first);
  EXPECT_EQ(other.value(), f1);
  EXPECT_EQ(other.Range(-3.0f, 3.0f), f2);
  // Equal only because both made the same draws since the save.
  EXPECT_EQ(other, r);
}

TEST(Random, integer_range_edges) {
  Random r(7);
  auto before = r.GetState();
  // An empty or inverted range makes no draw and gives the minimum.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(r.GetState(), before);
  EXPECT_EQ(r.Range(3, 4), 3);
  EXPECT_NE(r.GetState(), before);  // a range of one still draws once
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-10, -5);
    EXPECT_GE(v, -10);
    EXPECT_LT(v, -5);
    int full = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(full, INT_MAX);
    // The span, 4000000000, exceeds INT_MAX, so computing it in signed 32-bit arithmetic would
    // overflow.
    int wide = r.Range(-2000000000, 2000000000);
    EXPECT_GE(wide, -2000000000);
    EXPECT_LT(wide, 2000000000);
  }
}

TEST(Random, float_draws_stay_inside_their_inclusive_bounds) {
  Random r(3);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 5000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float x = r.Range(-1.5f, 2.5f);
    ASSERT_GE(x, -1.5f);
    ASSERT_LE(x, 2.5f);
    // Values below -1 fill 0.5 of the 4-wide range, about one draw in eight.
    sawLow |= x < -1.0f;
    sawHigh |= x > 2.0f;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
  float huge = r.Range(-3e38f, 3e38f);  // the span overflows float but not the computation
  EXPECT_TRUE(huge >= -3e38f && huge <= 3e38f);
}

TEST(Random, bad_states_are_refused) {
  Random r(1);
  // Nonzero bytes, so only the length can cause refusal; the next has the right length but is all
  // zero.
  std::vector<std::uint8_t> shortState(15, 1);
  std::vector<std::uint8_t> zero(16, 0);
  EXPECT_THROW(r.SetState(shortState), ArgumentException);
  EXPECT_THROW(r.SetState(zero), ArgumentException);
  // A refused state must leave the generator as it was.
  EXPECT_EQ(r, Random(1));
}

TEST(Random, the_shared_generator_is_one_instance) {
  EXPECT_EQ(&Random::Shared(), &Random::Shared());
  Random::Shared().InitState(5);
  Random copy(5);
  EXPECT_EQ(Random::Shared().Range(0, 1000), copy.Range(0, 1000));
}

}  // namespace
}  // namespace engine
