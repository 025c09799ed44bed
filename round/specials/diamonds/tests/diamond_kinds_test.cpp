#include <gtest/gtest.h>

#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/intro/last_hurray_board_effects_controller.h"
#include "round/specials/cubes/super_cube_boost_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"
#include "round/specials/diamonds/diamond_kinds.h"
#include "round/specials/diamonds/laser_diamond_feature.h"
#include "round/specials/diamonds/love_burst_diamond_feature.h"
#include "round/specials/lucky/tests/specials_board.h"

namespace {

class DiamondRound : public SpecialsBoard {
 protected:
  void StartBoard(GameMode mode = GameMode::Normal, std::vector<BoostType> boostList = {}) {
    SpecialsRound round;
    round.rows = Columns(7, 8);
    round.diamonds = IngameDiamondTypes::AllNormal;
    round.mode = mode;
    round.boosts = std::move(boostList);
    Start(round);
  }
  // Taps the diamond and lets its effect run out.
  void Fire(const std::shared_ptr<Entity>& diamond, double seconds = 3.0) {
    const IntVector2 at = diamond->gridPosition();
    Tap(at.x, at.y);
    Seconds(seconds);
  }
  int Reported(DiamondTypes kind) const {
    int total = 0;
    for (const auto& d : recorded->dissolvedGems)
      if (d.kind == kind) total += d.gems;
    return total;
  }
  int ActiveEffects() {
    return static_cast<ActiveDiamondSystemFeature&>(*Injector::Get<ActiveDiamondSystem>()).Count();
  }
  int EmptyCells() {
    int empty = 0;
    for (const auto& row : Rows())
      for (char c : row) empty += c == '.';
    return empty;
  }
};

// Plasma: the diamond and the 24 gems of its 5 x 5 square in the middle, fewer at a corner;
// reported and scored with the diamond calculator; the board shakes; the effect ends with
// DiamondDissolved and the board refills.
TEST_F(DiamondRound, plasma_bursts_the_square_around_the_diamond_and_scores_what_it_counted) {
  struct Case {
    IntVector2 cell;
    int count;
  };
  for (const Case& c : {Case{{3, 4}, 25}, Case{{0, 0}, 9}, Case{{6, 1}, 12}}) {
    StartBoard();
    const auto diamond = SpawnDiamond(DiamondTypes::PlasmaDiamond, c.cell);
    Settle();
    const int before = Score();
    Tap(c.cell.x, c.cell.y);
    Seconds(0.25);
    EXPECT_EQ(recorded->freezes, 1) << "frozen while it bursts";
    EXPECT_EQ(EmptyCells(), c.count) << c.cell.x;
    Seconds(0.2);
    EXPECT_EQ(Reported(DiamondTypes::PlasmaDiamond), c.count);
    EXPECT_EQ(Score() - before, Points<DiamondCalculator>(c.count));
    EXPECT_EQ(recorded->dissolved, std::vector<DiamondTypes>{DiamondTypes::PlasmaDiamond});
    EXPECT_EQ(recorded->shakes, std::vector<float>{0.4f});
    EXPECT_EQ(recorded->freezes, 0);
    EXPECT_EQ(ActiveEffects(), 0);
    Settle();
    TearDownRound();
  }
}

// Gold: the same burst, reported as gold and unscored, then one raw point after the bar's
// 0.5 s flight: +1 outside Normal, nothing in Normal (damped to 0).
TEST_F(DiamondRound, gold_reports_its_burst_unscored_then_adds_one_raw_point_after_the_bar) {
  for (GameMode mode : {GameMode::Normal, GameMode::DiamondsAsGold}) {
    StartBoard(mode);
    const auto diamond = SpawnDiamond(DiamondTypes::GoldDiamond, {3, 4});
    Settle();
    const int before = Score();
    Tap(3, 4);
    Seconds(0.45);
    EXPECT_EQ(Reported(DiamondTypes::GoldDiamond), 25);
    EXPECT_EQ(Reported(DiamondTypes::PlasmaDiamond), 0);
    EXPECT_EQ(Score(), before) << "the burst is not scored";
    Seconds(0.6);
    EXPECT_EQ(Score() - before, mode == GameMode::Normal ? 0 : 1);
    EXPECT_EQ(recorded->dissolved, std::vector<DiamondTypes>{DiamondTypes::GoldDiamond});
    TearDownRound();
  }
}

// Magic: the meteor takes the column (another diamond in it untouched and unwaited for) and
// sweeps the bottom row outward; triple fire takes the two neighbouring columns too and is
// reported under the magic kind.
TEST_F(DiamondRound, meteors_take_the_columns_and_the_bottom_row_but_leave_other_diamonds) {
  StartBoard();
  const auto magic = SpawnDiamond(DiamondTypes::MagicDiamond, {3, 5});
  const auto other = SpawnDiamond(DiamondTypes::PlasmaDiamond, {3, 2});
  Settle();
  const int before = Score();
  Fire(magic, 2.0);
  // The column's 7 other items and the bottom row's 6 other cells.
  EXPECT_EQ(Reported(DiamondTypes::MagicDiamond), 8 - 1 + 6);
  EXPECT_EQ(Score() - before, Points<DiamondCalculator>(13));
  EXPECT_TRUE(other->canBeHit()) << "the other diamond stays";
  EXPECT_EQ(recorded->dissolved, std::vector<DiamondTypes>{DiamondTypes::MagicDiamond});
  TearDownRound();

  StartBoard();
  const auto triple = SpawnDiamond(DiamondTypes::TripleFireDiamond, {0, 4});
  Settle();
  Fire(triple, 2.0);
  EXPECT_EQ(Reported(DiamondTypes::MagicDiamond), 8 + 8 + 5) << "columns 0 and 1, the sweep right of them";
  EXPECT_EQ(Reported(DiamondTypes::TripleFireDiamond), 0);
  EXPECT_EQ(recorded->dissolved, std::vector<DiamondTypes>{DiamondTypes::TripleFireDiamond});
}

TEST_F(DiamondRound, a_meteor_down_a_column_holding_only_the_diamond_waits_nowhere) {
  SpecialsRound round;
  round.rows = {"1"};  // one cell: the column holds only the diamond
  round.diamonds = IngameDiamondTypes::AllNormal;
  Start(round);
  const auto magic = SpawnDiamond(DiamondTypes::MagicDiamond, {0, 0});
  Settle();
  Tap(0, 0);
  Seconds(0.5);
  EXPECT_EQ(Reported(DiamondTypes::MagicDiamond), 1);
  EXPECT_EQ(ActiveEffects(), 0);
}

// Laser: every gem on the eight lines is scored, the corner fires three beams.
TEST_F(DiamondRound, laser_scores_every_gem_on_its_lines) {
  struct Case {
    IntVector2 cell;
    int gems;
  };
  // Middle of 7 x 8: 7 up-down, 6 left-right, diagonals 3+3+3+3 minus the edges.
  for (const Case& c : {Case{{3, 4}, 7 + 6 + 3 + 3 + 3 + 3}, Case{{0, 0}, 7 + 6 + 6}}) {
    StartBoard();
    const auto laser = SpawnDiamond(DiamondTypes::LaserDiamond, c.cell);
    Settle();
    const int before = Score();
    Tap(c.cell.x, c.cell.y);
    Seconds(0.12);
    Shot(c.cell.x == 3 ? "laser_mid_effect" : "laser_mid_effect_corner");
    Seconds(2.0);
    EXPECT_EQ(Reported(DiamondTypes::LaserDiamond), c.gems) << c.cell.x;
    EXPECT_EQ(Score() - before, Points<DiamondCalculator>(c.gems));
    EXPECT_EQ(ActiveEffects(), 0);
    TearDownRound();
  }
}

// A later laser takes the lines of one that has ended, cleared and filled from its own cell.
TEST_F(DiamondRound, a_later_laser_reuses_the_lines_of_an_ended_one_and_reports_only_its_own) {
  StartBoard();
  auto& feature = static_cast<LaserDiamondFeature&>(*Injector::Get<LaserDiamond>());
  Fire(SpawnDiamond(DiamondTypes::LaserDiamond, {3, 4}), 2.0);
  const auto first = feature.Latest();
  Settle();
  Fire(SpawnDiamond(DiamondTypes::LaserDiamond, {0, 0}), 2.0);
  EXPECT_EQ(feature.Latest(), first) << "the set-up's lines are reused";
  ASSERT_EQ(recorded->dissolvedGems.size(), 2u);
  EXPECT_EQ(recorded->dissolvedGems[1].gems, 7 + 6 + 6);
  EXPECT_EQ(first->gemsUp.size() + first->gemsRight.size() + first->gemsUpperRight.size(), 7u + 6u + 6u);
  EXPECT_TRUE(first->gemsDown.empty() && first->gemsLeft.empty() && first->gemsLowerLeft.empty());
}

// Love burst at the bottom: the diamond goes first; stage 1 finds at most 9 of its 11 cells.
TEST_F(DiamondRound, love_burst_removes_the_heart_in_three_stages_within_the_board) {
  StartBoard();
  const auto love = SpawnDiamond(DiamondTypes::LoveBurstDiamond, {3, 0});
  Settle();
  Fire(love, 1.0);
  auto& feature = static_cast<LoveBurstDiamondFeature&>(*Injector::Get<LoveBurstDiamond>());
  ASSERT_TRUE(feature.Latest());
  EXPECT_EQ(feature.Latest()->removedPerStage, (std::vector<int>{9, 13, 7}));
  EXPECT_EQ(Reported(DiamondTypes::LoveBurstDiamond), 29);
}

// A gem of a boosted group fires the boost; a boost that takes over the board (the super
// cube) cuts the effect: the plasma ball's later ring, the love burst's later stages. The
// laser still counts every gem on its lines.
TEST_F(DiamondRound, a_blocking_boost_met_by_an_effect_fires_and_cuts_the_effect_short) {
  StartBoard(GameMode::Normal, {BoostType::SuperCube()});
  auto plasma = SpawnDiamond(DiamondTypes::PlasmaDiamond, {3, 4});
  Settle();
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {4, 4}));  // column 4 is in ring 1
  Fire(plasma, 1.0);
  auto& cube = static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>());
  EXPECT_GE(cube.SortsDone() + (cube.IsSorting() ? 1 : 0), 1) << "the cube fired";
  const int reported = Reported(DiamondTypes::PlasmaDiamond);
  EXPECT_GT(reported, 1);
  EXPECT_LE(reported, 9) << "ring 2 is skipped";
  Settle();
  TearDownRound();

  StartBoard(GameMode::Normal, {BoostType::SuperCube()});
  auto laser = SpawnDiamond(DiamondTypes::LaserDiamond, {3, 4});
  Settle();
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {3, 0}));
  Fire(laser, 2.0);
  EXPECT_EQ(Reported(DiamondTypes::LaserDiamond), 7 + 6 + 3 + 3 + 3 + 3);
  EXPECT_EQ(ActiveEffects(), 0);
  Settle();
  TearDownRound();

  StartBoard(GameMode::Normal, {BoostType::SuperCube()});
  auto love = SpawnDiamond(DiamondTypes::LoveBurstDiamond, {3, 3});
  Settle();
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {4, 3}));
  Fire(love, 1.0);
  auto& feature = static_cast<LoveBurstDiamondFeature&>(*Injector::Get<LoveBurstDiamond>());
  ASSERT_TRUE(feature.Latest());
  ASSERT_EQ(feature.Latest()->removedPerStage.size(), 1u) << "stages 2 and 3 remove nothing";
  EXPECT_LT(feature.Latest()->removedPerStage[0], 10);
}

// Effects of one controller running at once keep their own lists, calculators and scores:
// two plasma bursts, magic with triple fire (what both report is what left the board), two
// lasers; a second tap on a diamond whose effect runs is ignored.
TEST_F(DiamondRound, overlapping_effects_keep_their_own_counts_and_a_running_diamond_takes_no_tap) {
  SpecialsRound round;
  round.rows = Columns(10, 9);
  round.layout = LayoutSize::NineByTen;
  round.diamonds = IngameDiamondTypes::AllNormal;
  Start(round);
  SpawnDiamond(DiamondTypes::PlasmaDiamond, {2, 2});
  SpawnDiamond(DiamondTypes::PlasmaDiamond, {7, 6});
  Settle();
  int before = Score();
  Tap(2, 2);
  Frames(2);
  Tap(7, 6);
  EXPECT_EQ(ActiveEffects(), 2);
  Seconds(0.5);
  std::vector<int> plasma;
  for (const auto& d : recorded->dissolvedGems) plasma.push_back(d.gems);
  EXPECT_EQ(plasma, (std::vector<int>{25, 25}));
  EXPECT_EQ(Score() - before, 2 * Points<DiamondCalculator>(25));
  EXPECT_EQ(ActiveEffects(), 0);
  TearDownRound();

  Start(round);
  SpawnDiamond(DiamondTypes::MagicDiamond, {1, 5});
  SpawnDiamond(DiamondTypes::TripleFireDiamond, {6, 3});
  Settle();
  Tap(1, 5);
  Frames(3);
  Tap(6, 3);
  Seconds(1.2);
  ASSERT_EQ(recorded->dissolvedGems.size(), 2u);
  // Each report holds its own columns and the bottom-row cells its sweep reached first (a
  // list shared by both would hold all four columns in one report).
  const int small = std::min(recorded->dissolvedGems[0].gems, recorded->dissolvedGems[1].gems);
  const int large = std::max(recorded->dissolvedGems[0].gems, recorded->dissolvedGems[1].gems);
  EXPECT_GE(small, 9 + 1) << "the magic column and the corner left of it";
  EXPECT_LE(small, 9 + 9);
  EXPECT_GE(large, 27) << "the triple fire's three columns";
  EXPECT_LE(large, 27 + 7);
  TearDownRound();

  Start(round);
  SpawnDiamond(DiamondTypes::LaserDiamond, {0, 8});
  SpawnDiamond(DiamondTypes::LaserDiamond, {9, 4});  // no first hit of one lies on the other's lines
  Settle();
  Tap(0, 8);
  Tap(9, 4);
  Tap(0, 8);  // again while its beams run: ignored
  EXPECT_EQ(ActiveEffects(), 2);
  Seconds(2.0);
  ASSERT_EQ(recorded->dissolvedGems.size(), 2u);
  EXPECT_EQ(recorded->dissolvedGems[0].gems, 8 + 9 + 8);
  EXPECT_EQ(recorded->dissolvedGems[1].gems, 4 + 4 + 9 + 4 + 4);
  EXPECT_EQ(ActiveEffects(), 0);
}

// The last hurray sets off the diamonds still on the board; one whose effect already runs
// (a laser stays on the board until its beams are done) is passed over, so that its effect
// runs once and no effect stays counted as running.
TEST_F(DiamondRound, the_last_hurray_passes_over_a_diamond_whose_effect_runs) {
  StartBoard();
  const auto laser = SpawnDiamond(DiamondTypes::LaserDiamond, {0, 4});  // the first to go off, at 0.2 s
  const auto plasma = SpawnDiamond(DiamondTypes::PlasmaDiamond, {5, 2});  // below the laser's lines
  Settle();
  Tap(0, 4);
  Frames(2);
  auto hurray = Injector::Get<LastHurrayBoardEffectsController>();
  auto diamonds = hurray->AvailableDiamonds();
  ASSERT_EQ(diamonds.size(), 2u);
  auto run = CoroutineExtensions::StartCoroutine(hurray->ExplodeAllDiamondsAndMisc(diamonds));
  Seconds(3.0);
  EXPECT_TRUE(run->IsDone());
  EXPECT_EQ(recorded->dissolved, (std::vector<DiamondTypes>{DiamondTypes::LaserDiamond, DiamondTypes::PlasmaDiamond}));
  EXPECT_EQ(ActiveEffects(), 0);
}

// A pause while effects run: the board's clock stands, the effects' waits are engine waits;
// once resumed everything ends and the board unfreezes.
TEST_F(DiamondRound, a_pause_inside_the_effects_lets_them_end_once_resumed) {
  for (DiamondTypes kind : {DiamondTypes::PlasmaDiamond, DiamondTypes::LaserDiamond, DiamondTypes::MagicDiamond,
                            DiamondTypes::LoveBurstDiamond, DiamondTypes::GoldDiamond}) {
    StartBoard();
    const auto diamond = SpawnDiamond(kind, {3, 4});
    Settle();
    Tap(3, 4);
    Frames(6);
    auto* flow = static_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get());
    flow->SetPauseMode(true);
    Seconds(1.5);
    flow->SetPauseMode(false);
    Seconds(1.5);
    EXPECT_EQ(ActiveEffects(), 0) << static_cast<int>(kind);
    EXPECT_EQ(recorded->freezes, 0) << static_cast<int>(kind);
    Settle();
    EXPECT_TRUE(Full());
    TearDownRound();
  }
}

}  // namespace
