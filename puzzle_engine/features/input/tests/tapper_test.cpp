/*
 * Plays taps on small boards and checks which gems remain, which tap sounds were heard and how the
 * tapper's counter moved. Boards are written as rows of cells with the top row first, while cells
 * count from (0,0) at the bottom left. A tap takes effect as the board runs, so a test settles it
 * before reading the items.
 */
#include <gtest/gtest.h>

#include "puzzle_engine/features/input/tests/input_games.h"

namespace {

class TapRules : public FeatureBoard {
 protected:
  Tapper* tapper() { return Injector::Get<Tapper>().get(); }
};

TEST_F(TapRules, a_tap_hits_a_connected_group_of_three_or_more_and_the_sounds_cycle) {
  Start<TapGame>({"o1|o1|o2|o3",  //
                  "o1|o2|o2|o3",  //
                  "o4|o5|o4|o5"});
  Tap({0, 2});  // 1s: (0,2), (1,2), (0,1)
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Items(), (std::vector<std::string>{"..|..|G2|G3", "..|G2|G2|G3", "G4|G5|G4|G5"}));
  EXPECT_EQ(probe->Count("Hit "), 3u);
  Tap({1, 1});  // 2s: (1,1), (2,1), (2,2)
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Items(), (std::vector<std::string>{"..|..|..|G3", "..|..|..|G3", "G4|G5|G4|G5"}));
  Tap({3, 2});  // two 3s only: nothing
  Tap({0, 0});  // alone: nothing
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Items(), (std::vector<std::string>{"..|..|..|G3", "..|..|..|G3", "G4|G5|G4|G5"}));
  // The two taps without a large enough group add neither a sound nor a count.
  EXPECT_EQ(sounds->played, (std::vector<std::string>{"tap 0", "tap 1"}));
  EXPECT_EQ(tapper()->tapCount, 2);
  EXPECT_EQ(round->movesMade, 0) << "the tap rule counts no moves";
  EXPECT_EQ(probe->Count("MoveMade"), 0u);
}

TEST_F(TapRules, the_tap_sound_number_wraps_around_the_list) {
  for (int count : {7, 8, 9}) {
    SCOPED_TRACE(count);
    // The test framework prepares the fixture once per test, so each further count needs a fresh
    // one by hand.
    TearDown();
    SetUp();
    Start<TapGame>({"o1|o1|o1"});
    tapper()->tapCount = count;
    Tap({0, 0});
    // Counts 7, 8 and 9 give the sounds 7, 0 and 1.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"tap " + std::to_string(count % 8)}));
  }
}

TEST_F(TapRules, taps_off_the_board_on_empty_cells_or_while_paused_do_nothing) {
  Start<TapGame>({"o1|o1|o1", "|o2|"});
  Tap({-1, 0});
  Tap({0, 0});
  Tap({5, 5});
  round->isPaused = true;
  // This cell is inside a row of three 1s, so the pause alone stops the hit; the tap is not kept
  // for after the pause either.
  Tap({1, 1});
  round->isPaused = false;
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Items(), (std::vector<std::string>{"G1|G1|G1", "..|G2|.."}));
  EXPECT_TRUE(sounds->played.empty());
}

TEST_F(TapRules, level_initialisation_restarts_the_sound_count) {
  Start<TapGame>({"o1|o1|o1"});
  tapper()->tapCount = 5;
  events->LevelInitialized();
  EXPECT_EQ(tapper()->tapCount, 0);
}

}  // namespace
