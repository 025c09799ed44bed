/*
 * Declares the controller that plays the outro. Its public Run methods hand out shared routines,
 * and the private coroutines with matching parameters do the work. The two blueprint proxies are
 * filled in OnCreated, so that has to come before a run, and both stages use the same time scale.
 */
#pragma once
// The outro after play: the times-up text, then, when the round says so, the last
// hurray (its logo, and the board effects that fire what is left on the board).
#include <memory>

#include "engine/core/coroutine.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/config/level_config_model.h"
#include "round/intro/last_hurray_board_effects_controller.h"
#include "round/intro/last_hurray_outro_view.h"
#include "round/intro/outro_texts_view.h"

class OutroSequencer : public Controller {
 public:
  static constexpr const char* TimesUpTemplate = "OutroTexts";
  static constexpr const char* LastHurrayTemplate = "LastHurrayTexts";

  void OnCreated() override;
  engine::RoutinePtr Run();
  engine::RoutinePtr RunTimesUpOutroSequence(engine::Vector3 boardCenter);
  // Finishes with the board effects, or after the landing wait if there are none; it does not wait
  // for the logo to be destroyed.
  engine::RoutinePtr RunLastHurrayOutroSequence(engine::Vector3 boardCenter);
  // Plays the given logo view to its end and then destroys it, so the view cannot be used again.
  engine::RoutinePtr RunLastHurrayPart1Sequence(engine::Ref<LastHurrayOutroView> view);

  float TimeScale() const { return _timeScale; }

 private:
  engine::Coroutine RunSteps();
  engine::Coroutine TimesUpSteps(engine::Vector3 boardCenter);
  engine::Coroutine LastHurraySteps(engine::Vector3 boardCenter);
  engine::Coroutine Part1Steps(engine::Ref<LastHurrayOutroView> view);
  engine::GameObject* Container() const;

  // Multiplies durations, so a larger value plays slower. Nothing in this class changes it from 1.
  float _timeScale = 1.f;
  std::shared_ptr<AssetProxy<OutroTextsView>> _view;
  std::shared_ptr<AssetProxy<LastHurrayOutroView>> _viewLastHurrayTextPart;
  // The injected pointers below are not owned, and the code tests them for null before use.
  Round* _round = nullptr;
  BoardView* _boardView = nullptr;
  LastHurrayBoardEffectsController* _lastHurrayBoardEffects = nullptr;
  LevelConfigModel* _config = nullptr;
  GAME_INJECT(Controller, _round, _boardView, _lastHurrayBoardEffects, _config)
};

GAME_TYPE_NAME(OutroSequencer, "OutroSequencer")
