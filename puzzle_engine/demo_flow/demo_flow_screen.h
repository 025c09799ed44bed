#pragma once
// The demo flow's screen over the board, built with the engine's UI builder: the level
// label and the objectives panel on top, the tutorial text at the bottom, the win and lose
// panels in the middle (hidden until shown). Portrait puts the top band above the board;
// landscape puts label and objectives on the left and the tutorial text on the right.
//
//   DemoFlowScreen screen = DemoFlowScreen::Build(/*landscape=*/false);
//   screen.levelLabel->SetText("Level 1");
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "puzzle_engine/demo_flow/objective_list_view.h"
#include "puzzle_engine/demo_flow/panel_views.h"
#include "puzzle_engine/demo_flow/text_views.h"
#include "puzzle_engine/editor/moves_view.h"

struct DemoFlowScreen {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<LevelLabelView> levelLabel;
  engine::Ref<ObjectiveListView> objectives;
  engine::Ref<TutorialView> tutorial;
  engine::Ref<WinPanelView> winPanel;
  engine::Ref<LosePanelView> losePanel;
  engine::Ref<MovesView> moves;  // the moves left, in the info band's corner

  // The board must be set up: the views inject themselves as they wake.
  static DemoFlowScreen Build(bool landscape);
};
