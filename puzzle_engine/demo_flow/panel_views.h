#pragma once
// The demo flow's win and lose panels. Each holds its panel node (its own object when
// none is set), hidden until shown; the buttons are bound in the scene to the handlers.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/view.h"

#include "puzzle_engine/level_loading/init_level.h"

class PanelView : public View {
 public:
  engine::Ref<engine::GameObject> panel;  // set in the scene

  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  bool shown() const;

 protected:
  void SetShown(bool shown);
};

class WinPanelView : public PanelView {
 public:
  // Injected.
  InitLevel* initLevel = nullptr;
  Events* events = nullptr;

  void Awake() override;
  // Hides the panel and starts the next level (a win advanced the index).
  void OnNextClick();

  GAME_INJECT(View, initLevel, events)
};

class LosePanelView : public PanelView {
 public:
  // Injected.
  InitLevel* initLevel = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;

  void Awake() override;
  // The flow restarts the level.
  void OnRetryLevel();
  // Five more moves, and the round plays on.
  void OnBuyExtraMoves();

  GAME_INJECT(View, initLevel, round, events)
};

GAME_TYPE_NAME(PanelView, "PanelView")
GAME_TYPE_NAME(WinPanelView, "WinPanelView")
GAME_TYPE_NAME(LosePanelView, "LosePanelView")
