#pragma once
// The link game's level on the presented board with the demo flow's screen wired to the
// flow, the objective system and the level's views, as the developer switch wires it.
#include <memory>

#include "puzzle_engine/demo_flow/demo_flow_screen.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/level_loading/init_level.h"

#define LINK_SHOT_GAME(X) LINK_GAME_FEATURES(X)
GAME_FEATURE_LIST(LinkShotGameFeatures, LINK_SHOT_GAME)
class LinkShotGame : public LinkGameDispatcher<LinkShotGameFeatures> {};
GAME_TYPE_NAME(LinkShotGame, "LinkShotGame")

struct LinkLevelScreen {
  std::shared_ptr<Level> level;
  std::shared_ptr<LevelList> list = std::make_shared<LevelList>();
  std::shared_ptr<User> user = std::make_shared<User>();
  DemoFlowScreen screen;

  // Starts "Link Garden" on the board and wires the screen; false when the board failed.
  bool Start(PresentedLibraryBoard& board, bool portrait) {
    level = LevelListHelper::FindBundled("Link Garden");
    if (!level || !board.Start<LinkShotGame>([this](std::int32_t, std::int32_t) { return level; }, level->width,
                                             level->height))
      return false;
    list->levels = {level};
    user->state = std::make_shared<User::State>();
    screen = DemoFlowScreen::Build(!portrait);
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
    return true;
  }
  GameResult result() const { return user->state->gameResult; }
};
