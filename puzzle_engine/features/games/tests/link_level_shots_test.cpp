// The link game's level on the presented board with the demo flow's screen, played by the
// chains the test picks, dragged through the input: mid-play and at the win panel, in
// portrait and landscape. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (link_level_mid_play_<orientation>.png, link_level_won_<orientation>.png).
#include <gtest/gtest.h>

#include <string>

#include "puzzle_engine/features/games/tests/chains.h"
#include "puzzle_engine/features/games/tests/link_level_screen.h"

namespace {

class LinkLevelShot : public ::testing::TestWithParam<bool> {};

TEST_P(LinkLevelShot, chains_play_link_garden_to_its_win_panel) {
  const bool portrait = GetParam();
  const std::string orientation = portrait ? "portrait" : "landscape";
  PresentedLibraryBoard board(portrait);
  LinkLevelScreen link;
  ASSERT_TRUE(link.Start(board, portrait));
  auto grid = Injector::Get<Grid>();

  int chains = 0;
  for (int i = 0; i < 40 && link.result() == GameResult::None; ++i) {
    const auto chain = FindChain(*grid);
    ASSERT_FALSE(chain.empty());
    board.input.TouchDown(board.ScreenOf({static_cast<float>(chain[0].x), static_cast<float>(chain[0].y)}));
    board.world.StepFrames(2);
    for (std::size_t c = 1; c < chain.size(); ++c) {
      board.input.TouchMove(board.ScreenOf({static_cast<float>(chain[c].x), static_cast<float>(chain[c].y)}));
      board.world.StepFrames(2);
    }
    if (chains == 1) board.Shot("link_level_mid_play_" + orientation);  // the second chain, mid-drag
    board.input.TouchUp();
    board.world.StepFrames(90);  // the chain clears and the board refills
    ++chains;
  }
  EXPECT_EQ(link.result(), GameResult::Won);
  EXPECT_GE(chains, 5);
  board.world.StepFrames(60);  // the win event, half a second later
  EXPECT_TRUE(link.screen.winPanel->shown());
  EXPECT_EQ(Injector::Get<Round>()->movesMade, 0);
  board.Shot("link_level_won_" + orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, LinkLevelShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
