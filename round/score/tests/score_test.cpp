/*
 * Pins the point arithmetic of a round with hand-worked numbers. The calculators are first tested
 * alone: they take a balance through ApplyBalanceData, and Process then turns a group size and a
 * mode into points. The later tests drive a ScoreSystem through ScoreBoard, where additions may be
 * damped and rounded before they join the total, and the tracker's received list shows which event
 * went out with which number. Rounding differs from one calculator to the next, so many rows sit
 * exactly on a tie or a threshold.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/exceptions.h"
#include "round/config/balance_data_generators.h"
#include "round/score/score_calculator.h"
#include "round/score/tests/score_fixture.h"

namespace {

using Mode = CalculationMode;

// Returns a fresh value on each call, so a test can change fields of its own balance without
// touching the others.
BalanceData Portrait() { return DefaultBalanceDataGenerator(BalanceScreen::Portrait).Process(); }

// The band sets the multiplier in default mode: 1.0 for size 3, 2.0 from 4 and 4.0 from 8. Fire
// mode replaces the band with a flat 3.5, which is less than the big band gives: size 9 scores
// 3780 in fire mode but 4320 by band.
TEST(ScoreCalculatorTest, gem_groups_score_by_size_band_or_fire_mode_and_truncate) {
  BaseGemGroupCalculator gems;
  gems.ApplyBalanceData(Portrait());
  struct Row {
    int size;
    Mode mode;
    int points;
  };
  const Row rows[] = {
      {3, Mode::Default, 360},    // 120 x 3 x 1.0
      {4, Mode::Default, 960},    // medium from 4: 120 x 4 x 2.0
      {5, Mode::Default, 1200},   // 120 x 5 x 2.0
      {7, Mode::Default, 1680},
      {8, Mode::Default, 3840},   // big from 8: 120 x 8 x 4.0
      {30, Mode::Default, 14400},
      {9, Mode::FireMode, 3780},  // 120 x 9 x 3.5, whatever the size
      {3, Mode::FireMode, 1260},
  };
  for (const Row& row : rows) EXPECT_EQ(gems.Process(row.size, row.mode), row.points) << row.size;

  // Truncation toward zero, not rounding: 0.3 x 3 x 3.5 = 3.15 and 0.3 x 3 x 1.0 = 0.9.
  BalanceData tiny = Portrait();
  // Of the two results only 0.9 tells truncation from rounding: it must give 0, where rounding
  // would give 1. The 3.15 comes out as 3 either way.
  tiny.ScoreForRemovedGem = 0.3f;
  // Applying a second balance to the same calculator replaces the first; the next calls already
  // use 0.3 per gem.
  gems.ApplyBalanceData(tiny);
  EXPECT_EQ(gems.Process(3, Mode::FireMode), 3);
  EXPECT_EQ(gems.Process(3, Mode::Default), 0);
}

TEST(ScoreCalculatorTest, diamonds_round_half_to_even_and_ignore_the_mode) {
  DiamondCalculator diamonds;
  diamonds.ApplyBalanceData(Portrait());
  EXPECT_EQ(diamonds.Process(5, Mode::Default), 5400);  // 120 x 5 x 9.0
  EXPECT_EQ(diamonds.Process(5, Mode::FireMode), 5400);
  BalanceData half = Portrait();
  // 0.5 and 5.0 are exact in binary, so 2.5 and 7.5 are true ties. One goes down to 2 and the
  // other up to 8, which neither plain half-up rounding nor truncation would produce.
  half.ScoreForRemovedGem = 0.5f;
  half.SpecialGemMultiplier = 5.0f;  // 2.5 per gem
  diamonds.ApplyBalanceData(half);
  EXPECT_EQ(diamonds.Process(1, Mode::Default), 2);   // 2.5 -> 2
  EXPECT_EQ(diamonds.Process(3, Mode::Default), 8);   // 7.5 -> 8
}

TEST(ScoreCalculatorTest, coin_and_gold_dust_modes_round_up_and_half_to_even_per_screen) {
  const BalanceData portrait = Portrait();
  const BalanceData landscape = DefaultBalanceDataGenerator(BalanceScreen::Landscape).Process();
  FrenzyCoinGemGroupCalculator coins;
  GoldDustGemGroupCalculator dust;
  struct Row {
    const BalanceData* data;
    int size, coins, dust;
  };
  const Row rows[] = {
      {&portrait, 5, 10, 3},    // 2.0 x 5; 0.65 x 5 = 3.25
      {&portrait, 10, 20, 6},   // 6.5 halves to even
      {&landscape, 5, 12, 3},   // 2.3 x 5 = 11.5 rounds up; 0.55 x 5 = 2.75
      {&landscape, 3, 7, 2},    // 6.9 up; 1.65
      {&landscape, 10, 23, 6},  // 5.5 halves to even
  };
  // One pair of calculators serves both screens, so the balance has to be applied again for each
  // row before Process is called.
  for (const Row& row : rows) {
    coins.ApplyBalanceData(*row.data);
    dust.ApplyBalanceData(*row.data);
    // The same expected numbers hold in both modes: fire mode changes neither coins nor dust.
    for (Mode mode : {Mode::Default, Mode::FireMode}) {
      EXPECT_EQ(coins.Process(row.size, mode), row.coins) << row.size;
      EXPECT_EQ(dust.Process(row.size, mode), row.dust) << row.size;
    }
  }
}

// A hundred points make one whole dust and the remainder becomes the fraction: 250 gives 2 and 50
// / 100 = 0.5, while 99 gives no whole dust and 0.99.
TEST(ScoreCalculatorTest, gold_dust_totals_split_into_whole_dust_and_the_fraction) {
  struct Row {
    int score, whole;
    float fraction;
  };
  for (Row row : {Row{250, 2, 0.5f}, Row{99, 0, 0.99f}, Row{100, 1, 0.f}, Row{0, 0, 0.f}}) {
    // Both outputs start at -1, a value no row expects, so a conversion that left one of them
    // unwritten would fail the checks.
    float fraction = -1;
    int whole = -1;
    GoldDustGemGroupCalculator::ConvertScoreToGoldDustScore(row.score, fraction, whole);
    EXPECT_EQ(whole, row.whole) << row.score;
    EXPECT_NEAR(fraction, row.fraction, 1e-5f) << row.score;
  }
}

TEST(ScoreCalculatorTest, the_bomb_takes_its_multiplier_at_every_size_and_the_gold_diamond_one_per_gem) {
  MysticBombBoostScoreCalculator bomb;
  bomb.ApplyBalanceData(Portrait());
  // The sizes cover every band of the normal gem groups, yet the factor stays 10: size 1 gives
  // 1200 and size 20 gives 24000.
  for (int size : {1, 3, 5, 8, 20})
    for (Mode mode : {Mode::Default, Mode::FireMode})
      EXPECT_EQ(bomb.Process(size, mode), 120 * size * 10) << size;  // portrait bomb multiplier 10
  GoldDiamondGroupCalculator gold;
  gold.ApplyBalanceData(Portrait());
  // An empty group is allowed and scores 0.
  for (int size : {0, 1, 7, 30}) EXPECT_EQ(gold.Process(size, Mode::FireMode), size);
}

// The total before the addition picks the factor: 1.0 up to and including 1200000, 0.3 up to and
// including 1500000, and 0.02 above that. The product is rounded half to even, then rounded the
// same way to a multiple of ten. For 360 at 1500001 that is 7.2 -> 7 -> 0.7 -> 1 -> 10.
TEST(ScoreSystemTest, normal_mode_damps_by_the_total_before_the_addition) {
  struct Row {
    int total;
    int add;
    int added;
  };
  const Row rows[] = {
      {0, 1200, 1200},          {1199999, 1205, 1200},  // rounded to a multiple of ten
      {1200000, 1200, 1200},    {1200001, 1200, 360},   {1500000, 1200, 360},
      {1500001, 1200, 20},      {1500001, 360, 10},     {1600000, 120, 0},
      {1200001, 25, 10},        // 7.5 -> 8 -> 10
      {1200001, 15, 0},         // 4.5 -> 4 -> 0
      {0, 25, 20},              // 25 / 10 = 2.5 -> 2
      {0, 35, 40},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ScoreSystem::DampedNormalScore(row.total, row.add), row.added) << row.total << " + " << row.add;
}

TEST(ScoreSystemTest, the_edge_of_the_first_threshold_and_the_step_after_it) {
  ScoreBoard board;
  board.score->Configure(true, GameMode::Normal);
  // A thousand additions of 1200 land exactly on 1200000, the last total that still counts in
  // full.
  for (int i = 0; i < 1000; ++i) board.score->UpdateScore(1200);
  EXPECT_EQ(board.score->Score(), 1200000);
  // The total is on the threshold and not above it, so all 1200 points are added. Only the next
  // call sees 1201200 and adds 1200 x 0.3 = 360.
  board.score->UpdateScore(1200);
  EXPECT_EQ(board.score->Score(), 1201200);
  board.score->UpdateScore(1200);
  EXPECT_EQ(board.score->Score(), 1201560);
  // Asserted and not just expected, because calling back() on an empty list is undefined
  // behaviour.
  ASSERT_FALSE(board.tracker().received.empty());
  EXPECT_EQ(board.tracker().received.back(), std::make_pair(std::string("Score"), 1201560));
}

// Events carry the running total, not the addition: 7 and then 5 coins send 7 and 12. Gold dust
// sends whole dust only, so 250 and then 299 both send 2. Additions below one leave the total
// alone and send nothing. Rounding to tens belongs to normal mode: 35 becomes 40 there, while
// grinding keeps its 15.
TEST(ScoreSystemTest, each_mode_sends_its_own_event_and_nothing_below_one_or_damped_to_zero) {
  struct Row {
    GameMode mode;
    std::vector<int> additions;
    int total;
    std::vector<std::pair<std::string, int>> events;
  };
  const Row rows[] = {
      {GameMode::Normal, {0, -5, 35}, 40, {{"Score", 40}}},
      {GameMode::GemsAsCoins, {7, 0, 5}, 12, {{"ExtraCoins", 7}, {"ExtraCoins", 12}}},
      {GameMode::DiamondsAsGold, {3}, 3, {{"Gold", 3}}},
      {GameMode::CollectGoldDust, {250, 49}, 299, {{"Gold", 2}, {"Gold", 2}}},
      {GameMode::CollectGoldDust, {100}, 100, {{"Gold", 1}}},
      {GameMode::Grinding, {15}, 15, {{"Score", 15}}},
  };
  for (const Row& row : rows) {
    // A new board for each row keeps totals and received events from leaking into the next mode.
    ScoreBoard board;
    SCOPED_TRACE(static_cast<int>(row.mode));
    board.score->Configure(true, row.mode);
    for (int add : row.additions) board.score->UpdateScore(add);
    EXPECT_EQ(board.score->Score(), row.total);
    EXPECT_EQ(board.tracker().received, row.events);
  }
  ScoreBoard high;
  high.score->Configure(true, GameMode::Normal);
  // Damping looks at the total before the addition, here 0, so a single call reaches 1600000
  // undamped.
  high.score->UpdateScore(1600000);
  // Drops the event of the setup call, so the empty list below speaks only for the addition damped
  // to zero.
  high.tracker().received.clear();
  high.score->UpdateScore(120);  // 2.4 -> 2 -> 0
  EXPECT_EQ(high.score->Score(), 1600000);
  EXPECT_TRUE(high.tracker().received.empty());

  ScoreBoard huge;
  // This mode adds points undamped; normal mode would shrink the second addition and the sum would
  // never reach the end of int.
  huge.score->Configure(true, GameMode::GemsAsCoins);
  huge.score->UpdateScore(2000000000);
  huge.score->UpdateScore(2000000000);  // stops at the end instead of wrapping round
  EXPECT_EQ(huge.score->Score(), std::numeric_limits<int>::max());
}

TEST(ScoreSystemTest, calculators_need_the_balance_and_keep_their_own_copy) {
  ScoreBoard board;
  try {
    board.score->CreateCalculator<BaseGemGroupCalculator>();
    // Reached only when CreateCalculator did not throw; without it the test would pass silently in
    // that case.
    ADD_FAILURE() << "no error";
  } catch (const engine::NullReferenceException& e) {
    EXPECT_EQ(e.Message(), "ScoreSystem Failure: no balance data available!");
  }
  board.score->GenerateBalanceData(DefaultBalanceDataGenerator(BalanceScreen::Portrait));
  auto before = board.score->CreateCalculator<BaseGemGroupCalculator>();
  board.score->GenerateBalanceData(MissionDiamondsToGoldDataGenerator());
  auto after = board.score->CreateCalculator<BaseGemGroupCalculator>();
  // The first calculator still scores with the portrait balance after the system has switched to
  // the mission balance, under which a gem group is worth 0.
  EXPECT_EQ(before->Process(5, Mode::Default), 1200);
  EXPECT_EQ(after->Process(5, Mode::Default), 0);
}

TEST(ScoreSystemTest, removals_score_in_fire_mode_while_it_runs) {
  ScoreBoard board;
  board.score->GenerateBalanceData(DefaultBalanceDataGenerator(BalanceScreen::Portrait));
  board.score->Configure(true, GameMode::GemsAsCoins);  // undamped, to see the raw points
  auto calculator = board.score->CreateCalculator<BaseGemGroupCalculator>();
  board.score->UpdateScore(9, *calculator);
  EXPECT_EQ(board.score->Score(), 4320);  // a big group: 120 x 9 x 4.0
  // The mode is looked up at each UpdateScore, not when the calculator is created: the same
  // calculator scores by band before this line and at 3.5 after it.
  board.fire().active = true;
  board.score->UpdateScore(9, *calculator);
  EXPECT_EQ(board.score->Score(), 4320 + 3780);  // 120 x 9 x 3.5
}

}  // namespace
