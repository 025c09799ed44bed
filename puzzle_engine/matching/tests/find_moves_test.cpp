/*
 * Checks the census of FindMoves: which shapes count as existing or potential moves, which
 * spawning set they are credited to and which are left out. Boards come from BoardOf, and a
 * piece's spawnedBy is an index into the list of sets given to Find. The last test checks the
 * pattern table itself, on which the other results rest.
 */
#include "puzzle_engine/matching/find_moves.h"

#include <gtest/gtest.h>

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/matching/tests/board_text.h"

namespace {

// Makes one entry for each colour with all other values alike, so the sets differ only in the
// colours they offer.
std::shared_ptr<SpawningSet> SetOf(std::vector<std::string> colours) {
  auto set = std::make_shared<SpawningSet>();
  for (auto& c : colours) set->entries.push_back(SpawningSet::Entry{"o", c, 0, "", 10, 0, -1});
  return set;
}

class FindMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Injector::ResetForTests();
    finder = Injector::Get<FindMoves>();
  }
  void TearDown() override { Injector::ResetForTests(); }
  std::shared_ptr<FindMoves> finder;
};

TEST_F(FindMovesTest, one_row_1_2_1_1_has_one_existing_move_of_pattern_1) {
  auto board = BoardOf({"1211"});
  auto& census = finder->Find(board, {SetOf({"1"})});
  ASSERT_EQ(census.size(), 1u);
  ASSERT_EQ(census[0].existingMoves.size(), 1u);
  const auto& move = census[0].existingMoves[0];
  EXPECT_EQ(move.patternIndex, 1);
  EXPECT_EQ(move.color, 1);
  EXPECT_EQ(move.position, IntVector2(0, 0));
  EXPECT_EQ(move.ToString(), "Move - patternIndex: 1, color: 1, position: (0,0) ");
  const auto& pattern = finder->GetPattern(1);
  // After this swipe the row reads 2 1 1 1, a line of three from cell 1 on.
  EXPECT_EQ(move.position + pattern.swipeSource, IntVector2(0, 0));  // the first piece moves right
  EXPECT_EQ(move.position + pattern.swipeTarget, IntVector2(1, 0));
  EXPECT_TRUE(census[0].potentialMoves.empty());
  // The same address comes back, so a later call overwrites the results a caller still holds by
  // reference.
  EXPECT_EQ(&finder->Find(board, {SetOf({"1"})}), &census);
}

TEST_F(FindMovesTest, waiting_cells_make_a_potential_move_owned_by_the_set_that_made_most) {
  auto board = BoardOf({"?22", "3??"});  // pattern 0: (0,1) (1,0) (2,0) waiting, target (0,0) has a colour
  board(0, 0)->color = EntityColor::Blue;
  // Two of the three waiting pieces come from set 1, which gives it the majority and the move.
  for (IntVector2 p : {IntVector2(1, 0), IntVector2(2, 0)}) board[p]->spawnedBy = 1;
  auto& census = finder->Find(board, {SetOf({"1"}), SetOf({"2"})});
  ASSERT_EQ(census.size(), 2u);
  bool found = false;
  for (const auto& m : census[1].potentialMoves)
    if (m.patternIndex == 0 && m.position == IntVector2(0, 0)) {
      found = true;
      EXPECT_EQ(m.color, -1);
    }
  EXPECT_TRUE(found);
  for (const auto& m : census[0].potentialMoves) EXPECT_FALSE(m.patternIndex == 0 && m.position == IntVector2(0, 0));
  EXPECT_EQ(census[1].All().size(), census[1].existingMoves.size() + census[1].potentialMoves.size());
}

// Swapping the first two pieces gives 1 3 3 3, a line in colour 3. The shape is dropped when its
// set offers only 1 and 2, and reported when the set offers 3.
TEST_F(FindMovesTest, a_shape_whose_set_lacks_its_colour_is_not_reported) {
  auto board = BoardOf({"3133"});
  EXPECT_TRUE(finder->Find(board, {SetOf({"1", "2"})})[0].existingMoves.empty());
  EXPECT_EQ(finder->Find(board, {SetOf({"3"})})[0].existingMoves.size(), 1u);
}

TEST_F(FindMovesTest, a_swap_reachable_through_two_patterns_is_reported_once) {
  // Several shapes complete with the same swipe of a typed piece; each swipe is listed once.
  auto board = BoardOf({"313", "121", "333"});
  // The colours now read 313, 121, 313 from the top, so a 1 swiped into the centre from any of its
  // four sides completes a line.
  board(1, 0)->color = EntityColor::Red;
  auto& census = finder->Find(board, {SetOf({"1", "2", "3"})});
  std::vector<std::pair<IntVector2, IntVector2>> swipes;
  for (const auto& m : census[0].existingMoves) {
    const auto& p = finder->GetPattern(m.patternIndex);
    // Origin plus offset gives board cells, which makes swipes of different patterns comparable.
    swipes.emplace_back(m.position + p.swipeSource, m.position + p.swipeTarget);
  }
  for (std::size_t i = 0; i < swipes.size(); ++i)
    for (std::size_t j = i + 1; j < swipes.size(); ++j) EXPECT_FALSE(swipes[i] == swipes[j]);
}

TEST_F(FindMovesTest, patterns_are_the_twenty_four_shapes) {
  const auto& p0 = finder->GetPattern(0);
  EXPECT_EQ(p0.positions, (std::vector<IntVector2>{{0, 1}, {1, 0}, {2, 0}}));
  EXPECT_EQ(p0.size, IntVector2(3, 2));
  EXPECT_EQ(p0.swipeSource, IntVector2(0, 1));
  // The piece at (0,1) drops to (0,0) and completes the row with (1,0) and (2,0).
  EXPECT_EQ(p0.swipeTarget, IntVector2(0, 0));
  EXPECT_EQ(finder->GetPattern(23).positions.size(), 4u);
  EXPECT_THROW(finder->GetPattern(24), engine::IndexOutOfRangeException);
  // Every pattern makes its shape after the swipe: the source moves to the target.
  for (std::int32_t i = 0; i < 24; ++i) {
    const auto& p = finder->GetPattern(i);
    // The source has to be a cell of the shape, as its piece is part of the match; the target must
    // lie outside it, as that cell is still to be filled.
    EXPECT_NE(std::find(p.positions.begin(), p.positions.end(), p.swipeSource), p.positions.end()) << i;
    EXPECT_EQ(std::find(p.positions.begin(), p.positions.end(), p.swipeTarget), p.positions.end()) << i;
  }
}

}  // namespace
