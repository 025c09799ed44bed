/*
 * Checks FindMatches on small boards drawn as text: the match found from one cell, the pieces that
 * cannot take part and the search for possible moves. The last test covers the rule by which
 * Swapper lets two pieces change places. Rows are written from the top, so y = 0 is the last
 * string. In FindMatchAtPosition the first flag admits moving pieces, and the second clears the
 * matched flags once the search is done.
 */
#include "puzzle_engine/matching/find_matches.h"

#include <gtest/gtest.h>

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/matching/tests/board_text.h"

namespace {

// Resetting the injector on both sides of a test keeps objects made by one test out of the next.
class FindMatchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Injector::ResetForTests();
    finder = Injector::Get<FindMatches>();
  }
  void TearDown() override { Injector::ResetForTests(); }
  std::shared_ptr<FindMatches> finder;
};

using Pattern = Match::Pattern;

TEST_F(FindMatchesTest, three_in_a_row_make_one_line_found_from_any_of_them) {
  auto board = BoardOf({"1112"});
  for (int x = 0; x < 3; ++x) {
    auto match = finder->FindMatchAtPosition({x, 0}, board, false, true);
    ASSERT_TRUE(match) << x;
    EXPECT_EQ(match->entities.size(), 3u);
    ASSERT_EQ(match->patterns.size(), 1u);
    EXPECT_EQ(match->patterns[0], (Pattern{Pattern::Type::Line, Pattern::LineDirection::Right, 3, {0, 0}}));
    EXPECT_EQ(match->lineCount, 1);
    EXPECT_EQ(match->longestLine, 3);
    EXPECT_EQ(match->entitiesInLines, 3);
    // The search cleared its flags, which lets the next round of the loop find the same line again
    // on the same board.
    for (const auto& e : match->entities) EXPECT_FALSE(e->matched);
  }
  // Cell 3 holds a lone 2 and cell 4 lies outside the row; both give null. In the last board the 2
  // cuts the run of 1s down to two.
  EXPECT_EQ(finder->FindMatchAtPosition({3, 0}, board, false, true), nullptr);
  EXPECT_EQ(finder->FindMatchAtPosition({4, 0}, board, false, true), nullptr);
  EXPECT_EQ(finder->FindMatchAtPosition({0, 0}, BoardOf({"1121"}), false, true), nullptr);
}

// The corner belongs to both lines, so the lengths add up to 3 + 3 = 6 while only five different
// pieces take part.
TEST_F(FindMatchesTest, an_l_of_five_gives_two_lines_sharing_the_corner) {
  auto board = BoardOf({"1..", "1..", "111"});
  auto match = finder->FindMatchAtPosition({0, 0}, board, false, true);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entities.size(), 5u);
  EXPECT_EQ(match->lineCount, 2);
  EXPECT_EQ(match->totalLineLength, 6);
  EXPECT_EQ(match->entitiesInLines, 5);
  EXPECT_EQ(match->blockCount, 0);
  // This also fixes the order of the pieces: the rest of the row, the rest of the column, then the
  // piece the search began with.
  EXPECT_EQ(match->ToString(), "(1,0) (2,0) (0,1) (0,2) (0,0) lineCount:2 blockCount:0 longestLine:3 totalLineLength:6");
}

// The search begins at the upper right piece, yet the block is recorded at (0,0), so its position
// does not depend on the start cell. Blocks leave the line counts at zero.
TEST_F(FindMatchesTest, a_square_is_one_block_at_its_lower_left_piece) {
  auto board = BoardOf({"221", "221"});
  auto match = finder->FindMatchAtPosition({1, 1}, board, false, true);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entities.size(), 4u);
  ASSERT_EQ(match->patterns.size(), 1u);
  EXPECT_EQ(match->patterns[0], (Pattern{Pattern::Type::Block, Pattern::LineDirection::Up, 4, {0, 0}}));
  EXPECT_EQ(match->blockCount, 1);
  EXPECT_EQ(match->lineCount, 0);
  EXPECT_EQ(match->entitiesInLines, 0);
  match->type = Match::Type::Swap;
  match->activeEntity = match->entities[0];
  match->activeEntity->type = "Gem";
  EXPECT_EQ(match->ToLogString(), "Match Swap 4 Gem" + match->activeEntity->gridPosition().ToString());
  match->Clear();
  EXPECT_TRUE(match->entities.empty() && match->patterns.empty() && !match->activeEntity);
  EXPECT_EQ(match->type, Match::Type::Cascade);
}

TEST_F(FindMatchesTest, a_start_piece_that_cannot_match_gives_nothing) {
  // Each call builds a new board, so only one change to the start piece is tested at a time.
  auto check = [&](auto change) {
    auto board = BoardOf({"111"});
    change(*board(0, 0));
    return finder->FindMatchAtPosition({0, 0}, board, false, true);
  };
  EXPECT_FALSE(check([](Entity& e) { e.timeToRemove = 1; }));
  EXPECT_FALSE(check([](Entity& e) { e.matchable = false; }));
  EXPECT_FALSE(check([](Entity& e) { e.matched = true; }));
  EXPECT_FALSE(check([](Entity& e) { e.move.active = true; }));
  auto board = BoardOf({"111"});
  board(0, 0)->move.active = true;
  EXPECT_TRUE(finder->FindMatchAtPosition({0, 0}, board, true, true));  // falling pieces included
  // Now the far end moves instead of the start piece, which leaves two pieces that qualify, too
  // few for a line.
  board(2, 0)->move.active = true;
  board(0, 0)->move.active = false;
  EXPECT_FALSE(finder->FindMatchAtPosition({0, 0}, board, false, true));  // a moving piece does not qualify
}

// With the flags kept, a search from a neighbour starts on a matched piece and ends at once.
// Swapper searches this way, so one group is not reported for several arriving pieces.
TEST_F(FindMatchesTest, kept_matched_flags_stop_a_second_search) {
  auto board = BoardOf({"111"});
  auto first = finder->FindMatchAtPosition({0, 0}, board, false, false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(board(1, 0)->matched);
  EXPECT_FALSE(finder->FindMatchAtPosition({1, 0}, board, false, false));
}

// A trial swap exchanges only array entries, so the search has to go by the array. The piece now
// in cell 1 still has its old position (0,0), and its predicted position takes the array cell.
TEST_F(FindMatchesTest, the_search_follows_the_array_not_the_pieces_positions) {
  auto board = BoardOf({"1211"});
  std::swap(board(0, 0), board(1, 0));  // "2111" in the array, pieces keep their positions
  auto match = finder->FindMatchAtPosition({1, 0}, board, false, true);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entities.size(), 3u);
  EXPECT_EQ(board(1, 0)->predictedPosition, IntVector2(1, 0));
}

TEST_F(FindMatchesTest, possible_moves_are_found_by_swapping_neighbours) {
  // The only matching swap is between two neighbours in row 0.
  auto board = BoardOf({"3434", "1211"});
  auto move = finder->FindPossibleMove(board, true);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->origin, board(0, 0));  // moves right into the matching cell
  EXPECT_EQ(move->target, board(1, 0));
  EXPECT_TRUE(finder->HasPossibleMove(board, false));
  auto& all = finder->FindAllPossibleMoves(board);
  // The pair is listed once, not again from its other piece.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].origin, board(0, 0));
  EXPECT_TRUE(all[0].match0);
  EXPECT_EQ(board(0, 0)->gridPosition(), IntVector2(0, 0));  // the array is restored
  EXPECT_EQ(board(0, 0)->color, EntityColor::Red);

  EXPECT_FALSE(finder->HasPossibleMove(BoardOf({"3434", "1211"}, false), true));  // nothing swappable
  // Each colour occurs only twice here, so no swap can bring three together.
  EXPECT_FALSE(finder->HasPossibleMove(BoardOf({"1212", "3434"}), true));
}

// A piece set off by a double tap needs no partner, so its move has a null target. The flag true
// asks for moves that make a pattern and leaves such pieces out.
TEST_F(FindMatchesTest, a_double_tap_piece_is_a_move_unless_only_patterns_count) {
  auto board = BoardOf({"1212", "3434"});
  board(2, 1)->triggerByDoubleTapping = true;
  auto move = finder->FindPossibleMove(board, false);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->origin, board(2, 1));
  EXPECT_EQ(move->target, nullptr);
  EXPECT_FALSE(finder->FindPossibleMove(board, true));
  board(2, 1)->triggerByDoubleTapping = false;
  board(2, 1)->triggerBySwapping = true;
  move = finder->FindPossibleMove(board, false);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, board(3, 1));  // right first
  std::vector<PossibleMove> list;
  finder->FindAllPossibleSupergemMoves(board, list);
  // The piece at (2,1) is in the top row of a board two cells high, so it has no neighbour above.
  EXPECT_EQ(list.size(), 3u);  // right, left, down
  EXPECT_FALSE(board(2, 1)->swap.active);  // the trial swap is undone
}

TEST_F(FindMatchesTest, swapping_needs_free_pieces_and_an_open_field) {
  auto swapper = Injector::Get<Swapper>();
  auto board = BoardOf({"12"});
  auto a = board(0, 0), b = board(1, 0);
  EXPECT_TRUE(swapper->IsSwappable(a, b, nullptr));
  auto field = std::make_shared<Entity>();
  field->blocking = true;
  EXPECT_FALSE(swapper->IsSwappable(a, b, field));
  b->move.active = true;
  EXPECT_FALSE(swapper->IsSwappable(a, b, nullptr));
  // Each obstacle is lifted before the next is set, so every refusal has a single cause. Here a
  // pending removal alone is enough to refuse the swap.
  b->move.active = false;
  b->timeToRemove = 2;
  EXPECT_FALSE(swapper->IsSwappable(a, b, nullptr));
  EXPECT_FALSE(swapper->IsSwappable(a, nullptr, nullptr));
  EXPECT_EQ(swapper->touchId, -1);
}

}  // namespace
