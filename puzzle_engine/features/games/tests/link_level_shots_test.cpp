// The link game's level on the presented board with the demo flow's screen, played by the
// chains the test picks, dragged through the input: mid-play and at the win panel, in
// portrait and landscape. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (link_level_mid_play_<orientation>.png, link_level_won_<orientation>.png).
#include <gtest/gtest.h>

#include <string>

#include "puzzle_engine/demo_flow/demo_flow_screen.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/games/tests/chains.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/level_loading/init_level.h"

#define LINK_SHOT_GAME(X) LINK_GAME_FEATURES(X)
GAME_FEATURE_LIST(LinkShotGameFeatures, LINK_SHOT_GAME)
class LinkShotGame : public LinkGameDispatcher<LinkShotGameFeatures> {};
GAME_TYPE_NAME(LinkShotGame, "LinkShotGame")

namespace {

class LinkLevelShot : public ::testing::TestWithParam<bool> {};

TEST_P(LinkLevelShot, chains_play_link_garden_to_its_win_panel) {
  const bool portrait = GetParam();
  const std::string orientation = portrait ? "portrait" : "landscape";
  PresentedLibraryBoard board(portrait);
  const auto level = LevelListHelper::FindBundled("Link Garden");
  ASSERT_TRUE(level);
  ASSERT_TRUE(board.Start<LinkShotGame>([level](std::int32_t, std::int32_t) { return level; }, level->width,
                                        level->height));
  auto list = std::make_shared<LevelList>();
  list->levels = {level};
  auto user = std::make_shared<User>();
  user->state = std::make_shared<User::State>();

  DemoFlowScreen screen = DemoFlowScreen::Build(!portrait);
  board.boardView->boardCamera->rect =
      portrait ? engine::Rect{0.f, 0.14f, 1.f, 0.68f} : engine::Rect{0.22f, 0.f, 0.56f, 1.f};
  auto flow = Injector::Get<OnlyCoreGameFlow>();
  flow->levelList = list.get();
  flow->user = user.get();
  flow->winPanelView = screen.winPanel.Get();
  flow->losePanelView = screen.losePanel.Get();
  Injector::Get<MoveBasedObjectiveSystem>()->user = user.get();
  Injector::Get<Tutorial>()->view = screen.tutorial.Get();
  Injector::Get<Tutorial>()->Refresh();
  Injector::Get<InitLevel>()->objectiveListView = screen.objectives.Get();
  Injector::Get<InitLevel>()->InitUI();
  screen.levelLabel->SetText(level->id);
  auto grid = Injector::Get<Grid>();

  int chains = 0;
  for (int i = 0; i < 40 && user->state->gameResult == GameResult::None; ++i) {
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
  EXPECT_EQ(user->state->gameResult, GameResult::Won);
  EXPECT_GE(chains, 5);
  board.world.StepFrames(60);  // the win event, half a second later
  EXPECT_TRUE(screen.winPanel->shown());
  EXPECT_EQ(Injector::Get<Round>()->movesMade, 0);
  board.Shot("link_level_won_" + orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, LinkLevelShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
