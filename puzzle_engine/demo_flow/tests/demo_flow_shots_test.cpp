// The demo flow's screen over the presented board: level label, objectives panel and
// tutorial text, then the win panel and the lose panel. With GAME_FEATURE_SHOTS=<folder>
// the frames are written there (demo_flow_win_<orientation>.png, demo_flow_lose_<orientation>.png).
#include <gtest/gtest.h>

#include <string>

#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/demo_flow/demo_flow_screen.h"
#include "puzzle_engine/demo_flow/only_core_game_flow.h"
#include "puzzle_engine/demo_flow/tutorial.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/util/coroutine_extensions.h"

// Each entry pairs a feature type with its member name. ResourcesLoader is in this list because
// the shots need real pictures: the test checks that the objective's row has a sprite.
#define DEMO_SHOT_GAME(X) \
  X(Gem, gem) X(Spawner, spawner) X(ResourcesLoader, resourcesLoader) X(OnlyCoreGameFlow, flow) X(Tutorial, tutorial)
GAME_FEATURE_LIST(DemoShotGameFeatures, DEMO_SHOT_GAME)
class DemoShotGame : public LibraryEvents<DemoShotGameFeatures> {};
GAME_TYPE_NAME(DemoShotGame, "DemoShotGame")

namespace {

class DemoFlowShot : public ::testing::TestWithParam<bool> {};

TEST_P(DemoFlowShot, panels_label_objectives_and_tutorial_over_the_board) {
  const bool portrait = GetParam();
  const std::string orientation = portrait ? "portrait" : "landscape";
  PresentedLibraryBoard board(portrait);
  auto list = std::make_shared<LevelList>();
  list->levels = LevelListHelper::Open(true);
  // Both size arguments are ignored and the list's first level is returned, so the board starts on
  // the level that the flow will initialise again below.
  ASSERT_TRUE(board.Start<DemoShotGame>([&](std::int32_t, std::int32_t) { return list->levels[0]; }, 5, 5));
  auto user = std::make_shared<User>();
  auto events = Injector::Get<Events>();
  auto round = Injector::Get<Round>();

  // Build takes landscape, the opposite of this test's parameter. It has to follow Start, because
  // the views inject themselves from the running board.
  DemoFlowScreen screen = DemoFlowScreen::Build(!portrait);
  // The view fits the gap the screen leaves. In portrait it covers 0.14 to 0.82 of the height,
  // between the tutorial's top at 170 / 1280 = 0.133 and the info band's foot at 1060 / 1280 =
  // 0.828. In landscape it covers 0.22 to 0.78 of the width, between the columns' edges at 280 /
  // 1280 = 0.219 and 1000 / 1280 = 0.781.
  board.boardView->boardCamera->rect =
      portrait ? engine::Rect{0.f, 0.14f, 1.f, 0.68f} : engine::Rect{0.22f, 0.f, 0.56f, 1.f};
  auto flow = Injector::Get<OnlyCoreGameFlow>();
  // The user and the screen did not exist when the game started, so they are handed over here.
  // These are raw pointers: the local shared pointers keep the list and the user alive while the
  // test plays.
  flow->levelList = list.get();
  flow->user = user.get();
  flow->winPanelView = screen.winPanel.Get();
  flow->losePanelView = screen.losePanel.Get();
  Injector::Get<Tutorial>()->view = screen.tutorial.Get();
  Injector::Get<InitLevel>()->objectiveListView = screen.objectives.Get();

  CoroutineExtensions::StartCoroutine(events->InitAndStartLevel());
  board.world.StepFrames(400);  // the new board's gems drop in
  ASSERT_EQ(round->currentLevel->id, "First Steps");
  screen.levelLabel->SetText("Level 1: " + round->currentLevel->id);
  ASSERT_EQ(screen.objectives->objectiveViews.size(), 1u);
  EXPECT_EQ(screen.objectives->objectiveViews[0]->amountLabel->text, "10");
  EXPECT_TRUE(screen.objectives->objectiveViews[0]->image->sprite);
  EXPECT_EQ(screen.tutorial->textLabel->text, "Swap two gems to line up three of a colour.");
  EXPECT_FALSE(screen.winPanel->shown());
  EXPECT_FALSE(screen.losePanel->shown());

  EXPECT_TRUE(events->LevelWon());
  board.world.StepFrames(2);
  EXPECT_TRUE(screen.winPanel->shown());
  board.Shot("demo_flow_win_" + orientation);

  // Hidden directly, since a click on Next would also start another level under the lose panel's
  // shot.
  screen.winPanel->Hide();
  EXPECT_TRUE(events->OutOfMoves());
  board.world.StepFrames(2);
  EXPECT_TRUE(screen.losePanel->shown());
  board.Shot("demo_flow_lose_" + orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, DemoFlowShot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
