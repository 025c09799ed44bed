#include <gtest/gtest.h>

#include "round/countdown/time_based_objective_feature.h"
#include "round/specials/cubes/flower_cube_boost_feature.h"
#include "round/specials/cubes/super_cube_boost_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"
#include "round/specials/lucky/tests/specials_board.h"

namespace {

class CubeRound : public SpecialsBoard {
 protected:
  SuperCubeBoostFeature& cube() { return static_cast<SuperCubeBoostFeature&>(*Injector::Get<SuperCubeBoost>()); }
  FlowerCubeBoostFeature& flower() { return static_cast<FlowerCubeBoostFeature&>(*Injector::Get<FlowerCubeBoost>()); }
  IngameTimeInfo Clock() {
    return static_cast<TimeBasedObjectiveFeature&>(*Injector::Get<TimeBasedObjectiveSystem>()).Time();
  }
  void TapGroupAt(IntVector2 cell) { Tap(cell.x, cell.y); }
  // Frames until the flower's stage has played (at most 2 s), then until the board settles.
  void RunOut() {
    for (int i = 0; i < 128 && flower().IsRunning(); ++i) Frames(1);
    EXPECT_FALSE(flower().IsRunning());
    Settle();
  }
  // The colour of the cell nearest each corner (x, y) that holds a gem.
  EntityColor ColorAt(int x, int y) { return grid->GetItem(x, y)->color; }
};

// The super cube: the group is scored, nothing removed, each colour sorted into a block from
// the next corner, diamonds never moved or covered; the next use starts at the corner after
// the last one used (five colours: one corner on).
TEST_F(CubeRound, super_cube_sorts_colours_into_corner_blocks_around_the_diamonds) {
  SpecialsRound round;
  round.rows = Columns(7, 8);
  round.boosts = {BoostType::SuperCube()};
  round.diamonds = IngameDiamondTypes::AllNormal;
  Start(round);
  const auto diamond = SpawnDiamond(DiamondTypes::MagicDiamond, {0, 0});
  Settle();
  const auto group = SpawnBoostAt(BoostType::BaseType::SuperCube, {3, 4});
  ASSERT_TRUE(group);
  const int before = Score();
  const int gems = static_cast<int>(Injector::Get<Pool>()->entities.size());
  TapGroupAt({3, 4});
  Frames(1);
  EXPECT_TRUE(cube().IsSorting());
  EXPECT_EQ(Score() - before, Points<BaseGemGroupCalculator>(group->Size()));
  const auto order = SpecialBoostsRunState::Instance().affectedColors;
  Settle();
  EXPECT_FALSE(cube().IsSorting());
  EXPECT_EQ(static_cast<int>(Injector::Get<Pool>()->entities.size()), gems) << "nothing is removed";
  EXPECT_EQ(grid->GetItem(0, 0), diamond);
  EXPECT_EQ(ColorAt(0, 1), order[0]) << "first colour from the bottom left, past the diamond";
  EXPECT_EQ(ColorAt(6, 0), order[1]) << "second from the bottom right";
  EXPECT_EQ(ColorAt(6, 7), order[2]);
  EXPECT_EQ(ColorAt(0, 7), order[3]);
  EXPECT_EQ(cube().CornerMode(), 1);

  // The next cube starts at the bottom right with the colour list shuffled again.
  const auto again = SpawnBoostAt(BoostType::BaseType::SuperCube, {6, 0});
  ASSERT_TRUE(again);
  TapGroupAt({6, 0});
  Settle();
  const auto next = SpecialBoostsRunState::Instance().affectedColors;
  EXPECT_EQ(ColorAt(6, 0), next[0]);
  EXPECT_EQ(cube().CornerMode(), 2);
  EXPECT_EQ(cube().SortsDone(), 2);
}

// The flower: stage by stage the board shows the picture, scores its flat bonus and fills
// half the meter; later taps on any unboosted group (a single gem too) drive it; the fourth
// clears the board. A tap while a diamond effect runs is not taken by the flower.
TEST_F(CubeRound, the_flower_grows_over_three_taps_and_clears_the_board_on_the_fourth) {
  SpecialsRound round;
  round.rows = Columns(7, 8);
  round.boosts = {BoostType::SuperCubeFlower()};
  round.diamonds = IngameDiamondTypes::AllNormal;
  Start(round);
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {1, 1}));
  EXPECT_FALSE(Clock().HasGainedBonusTime());
  TapGroupAt({1, 1});
  EXPECT_TRUE(flower().IsRunning());
  RunOut();
  EXPECT_EQ(flower().Stage(), 1);
  const auto& stage0 = FlowerCubeBoostFeature::GetSevenByEightTemplate(0);
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(static_cast<int>(grid->GetItem(x, 7 - row)->color), stage0[row][x]);
  EXPECT_TRUE(Clock().HasGainedBonusTime());
  EXPECT_EQ(recorded->meterShares, std::vector<float>{0.5f});

  const int scores[] = {19230, 21500, 25300};
  for (int stage = 1; stage <= 3; ++stage) {
    const int before = Score();
    Tap(0, 0);  // a single gem of the picture's blue would do as well as a group
    if (stage == 3) {
      Frames(2);
      EXPECT_EQ(Rows().back().find_first_of("12345"), std::string::npos) << "the fourth tap clears the board";
    }
    RunOut();
    EXPECT_EQ(Score() - before, scores[stage - 1]) << stage;
    EXPECT_EQ(flower().Stage(), stage == 3 ? 0 : stage + 1);
  }

  EXPECT_EQ(recorded->meterShares.size(), 4u);
  EXPECT_EQ(Clock().TimeBonusInSeconds(), 2) << "half a second a tap";

  // Back at stage 0: an ordinary tap goes to the round's own handlers.
  const int before = Score();
  Tap(0, 0);
  EXPECT_FALSE(flower().IsRunning());
  EXPECT_LT(Score() - before, 19230);
}

TEST_F(CubeRound, a_flower_tap_during_a_diamond_effect_goes_to_the_ordinary_handlers) {
  SpecialsRound round;
  round.rows = Columns(7, 8);
  round.boosts = {BoostType::SuperCubeFlower()};
  round.diamonds = IngameDiamondTypes::AllNormal;
  Start(round);
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {1, 1}));
  TapGroupAt({1, 1});
  RunOut();
  ASSERT_EQ(flower().Stage(), 1);
  SpawnDiamond(DiamondTypes::LaserDiamond, {6, 7});
  Settle();
  Tap(6, 7);  // the laser runs
  Tap(3, 3);
  EXPECT_FALSE(flower().IsRunning());
  EXPECT_EQ(flower().Stage(), 1);
  Settle();
  Tap(0, 0);  // the effect has ended: the flower takes the next tap
  EXPECT_TRUE(flower().IsRunning());
}

// The board goes while a sort runs: the sort's routine ends with it (ASan-clean).
TEST_F(CubeRound, a_restart_in_the_middle_of_a_sort_ends_the_sort) {
  SpecialsRound round;
  round.rows = Columns(7, 8);
  round.boosts = {BoostType::SuperCube()};
  Start(round);
  ASSERT_TRUE(SpawnBoostAt(BoostType::BaseType::SuperCube, {3, 4}));
  TapGroupAt({3, 4});
  Frames(2);
  ASSERT_TRUE(cube().IsSorting());
  TearDownRound();
  Frames(30);
  SUCCEED();
}

}  // namespace
