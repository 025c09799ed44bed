/*
 * Checks that asking the injector for a Swapper yields a BoardSwapper, wired to the scene's
 * BoardView when one exists and usable without it. The fixture prepares a headless board before
 * each test and resets the injector afterwards, so what one test resolved does not carry into the
 * next.
 */
#include "puzzle_engine/move_finding/board_swapper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/presentation/board_view.h"

namespace {

struct BoardSwapperTest : ::testing::Test {
  engine::TestWorld world;
  BoardSwapperTest() { PrepareHeadlessBoard(); }
  ~BoardSwapperTest() override { Injector::ResetForTests(); }
};

TEST_F(BoardSwapperTest, the_boards_swapper_knows_the_scenes_board_view_and_the_move_controller) {
  // The board object has to exist before the first Get, because the swapper's fields are filled
  // while it is being resolved.
  auto boardObject = engine::GameObject::Create("Board");
  boardObject->SetTag("Injectable");  // as the presented board tags it
  auto board = boardObject->AddComponent<BoardView>();
  auto swapper = Injector::Get<Swapper>();
  ASSERT_TRUE(std::dynamic_pointer_cast<BoardSwapper>(swapper));
  EXPECT_EQ(swapper->boardView, board.Get());
  EXPECT_EQ(swapper->executeMove, Injector::Get<ExecuteMoveController>().get());
  EXPECT_EQ(swapper->executeMove->lastInputDirection, Direction::Down);
  EXPECT_EQ(Injector::Get<FindMatches>()->swapper, swapper.get());  // the search asks the same one
  EXPECT_EQ(swapper->touchId, -1);
}

// The missing view leaves a null pointer and does not stop the other fields from being filled.
TEST_F(BoardSwapperTest, a_board_without_views_has_a_swapper_without_a_board_view) {
  auto swapper = Injector::Get<Swapper>();
  EXPECT_EQ(swapper->boardView, nullptr);
  ASSERT_NE(swapper->executeMove, nullptr);
  EXPECT_NE(swapper->findMatches, nullptr);
}

}  // namespace
