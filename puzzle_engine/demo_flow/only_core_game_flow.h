#pragma once
// The board-only game: the levels of a level list one after another with a move limit.
// A win shows the win panel and advances (and saves) the level index, the last level
// being played again; running out of moves shows the lose panel (retry, or five more
// moves). A game that uses it binds the LevelList and the User in the board injector,
// lists this feature in its dispatcher and raises Events.InitAndStartLevel.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/demo_flow/panel_views.h"
#include "puzzle_engine/demo_flow/user.h"
#include "puzzle_engine/editor/level_list.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/sounds/sounds.h"

class OnlyCoreGameFlow : public Feature {
 public:
  static constexpr std::int32_t kExtraMoves = 5;

  WinPanelView* winPanelView = nullptr;
  LosePanelView* losePanelView = nullptr;
  Sounds* sounds = nullptr;
  Round* round = nullptr;
  InitLevel* initLevel = nullptr;
  User* user = nullptr;
  LevelList* levelList = nullptr;
  Core* core = nullptr;

  engine::RoutinePtr OnInitAndStartLevel();
  bool OnLevelWon();
  bool OnOutOfMoves();
  void OnBuyExtraMoves();
  bool OnLevelLost();
  void OnMoveMade() {}
  void OnStartLevel() {}

  GAME_INJECT(Feature, winPanelView, losePanelView, sounds, round, initLevel, user, levelList, core)

 private:
  engine::Coroutine InitAndStart(std::shared_ptr<Level> level);
};

GAME_TYPE_NAME(OnlyCoreGameFlow, "OnlyCoreGameFlow")
