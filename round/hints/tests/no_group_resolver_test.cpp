/*
 * Drives the dead-board fix through whole frames on 4 by 4 boards and compares the rows before and
 * after. Boards are written as colour digits with the top row first, while cells count y from the
 * bottom. One test lets a gem be recoloured; the others show a board with no pair and a paused
 * round staying as they were.
 */
#include <gtest/gtest.h>

#include "round/gems/testing/round_board.h"
#include "round/hints/bind_hint_features.h"

namespace {

struct DeadBoard : RoundBoard {
  void SetUp() override {
    RoundBoard::SetUp();
    BindHintFeatures();
  }
  GemSystem& Gems() { return *Injector::Get<GemSystem>(); }
};

TEST_F(DeadBoard, with_one_group_left_a_gem_beside_the_lowest_leftmost_pair_takes_its_colour) {
  // The three 1s at the bottom are the single valid group, and the two 5s side by side are the
  // only pair.
  Start({"2345",
         "4553",
         "2341",
         "1114"});
  Frame();
  const std::vector<std::string> rows = Rows();
  int changed = 0;
  const std::vector<std::string> before{"2345", "4553", "2341", "1114"};
  for (int r = 0; r < 4; ++r)
    for (int x = 0; x < 4; ++x)
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] !=
          before[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]) {
        ++changed;
        EXPECT_EQ(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)], '5');
        // Beside the purple pair at (1,2) and (2,2).
        const int y = 3 - r;
        // Six cells touch the pair: two below, two above and one at each end. The draw may pick
        // whichever, so the test accepts all six.
        EXPECT_TRUE((y == 1 && (x == 1 || x == 2)) || (y == 3 && (x == 1 || x == 2)) || (y == 2 && (x == 0 || x == 3)))
            << x << "," << y;
      }
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(world.log().Messages(engine::LogType::Log).size(), 1u);
  Frame();
  EXPECT_GE(Gems().GemGroups.Count(), 2u);
}

TEST_F(DeadBoard, a_board_without_a_pair_only_warns_once_per_dead_spell) {
  // No two equal digits touch along a row or column, so there is no pair to grow.
  Start({"1234",
         "3412",
         "1234",
         "3412"});
  Frames(5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1234", "3412", "1234", "3412"}));
  EXPECT_EQ(world.log().Messages(engine::LogType::Warning),
            std::vector<std::string>{">>> NO-GROUP-RESOLVER: Impossible to solve the group issue!"});
}

TEST_F(DeadBoard, nothing_is_recoloured_while_the_round_is_paused) {
  Start({"2345",
         "4553",
         "2341",
         "1114"});
  flow()->SetPauseMode(true);
  Frames(3);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2345", "4553", "2341", "1114"}));
  // The same board changes once play resumes, so the pause alone held it back.
  flow()->SetPauseMode(false);
  Frame();
  EXPECT_NE(Rows(), (std::vector<std::string>{"2345", "4553", "2341", "1114"}));
}

}  // namespace
