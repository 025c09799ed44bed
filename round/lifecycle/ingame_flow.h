#pragma once
// The round's state machine: builds the level, runs the tutorial and the intro, lets the
// player play until the time is up, waits for the board to settle, raises GameHasFinished,
// runs the outro and hands the round over one second later. The pause button opens the
// pause menu; its answer resumes, restarts or leaves the round.
//
//   initialising -> tutorial -> intro -> playing <-> paused -> settling -> finished
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"
#include "engine/core/yield_instruction.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/systems/move_system.h"
#include "round/config/level_config_model.h"
#include "round/countdown/round_flow.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/countdown/timer_view.h"
#include "round/intro/intro_sequencer.h"
#include "round/intro/outro_sequencer.h"
#include "round/pause/pause_menu_root.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"
#include "round/tutorial/tutorial_sequencer.h"

class IngameRoot;
class IngameStatisticsModel;

class IngameFlow : public RoundFlow {
 public:
  // Runs the level build to its end and starts the flow routine on the board's runner.
  engine::RoutinePtr Initialize();
  engine::RoutinePtr HandleFlow();
  // Hands the round's statistics to the end-of-round command of its mode; not awaited.
  void LoadMainMenuWithScoreScreen();
  void Cleanup();
  // The services of the application injector the flow itself uses.
  void InjectApplicationServices(Injection::Injector& injector);

  void OnPostInit() override;
  void OnPostGameUpdate() override;
  void OnUpdateGameTime(const IngameTimeInfo& time) override;
  void OnGamePauseStateChanged(bool paused) override;
  void OnEntityArrived(const std::shared_ptr<Entity>& e) override;
  void OnFreezeGame(bool freezeTrickling) override;
  void OnLevelInitialized() override;
  void OnDiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) override;
  void OnPauseButtonClicked() override;
  bool OnLevelWon() override;

  // The pause menu's answer, acted on (Resume, Restart, Exit); others fail.
  engine::RoutinePtr HandlePauseResult(PauseMenuRoot::Result result);

  // Ends play: with a timer when the time is up; without one once playing is cleared.
  class WaitForGameFinished final : public engine::CustomYieldInstruction {
   public:
    WaitForGameFinished(IngameFlow& flow, TimeBasedObjectiveFeature* countdown) : flow_(&flow), countdown_(countdown) {}
    bool keepWaiting() override;

   private:
    IngameFlow* flow_;
    TimeBasedObjectiveFeature* countdown_;
  };

 private:
  engine::Coroutine InitializeSteps();
  engine::RoutinePtr DoInitialize();
  engine::Coroutine FlowSteps();
  engine::Coroutine PauseSteps();
  engine::Coroutine ResultSteps(PauseMenuRoot::Result result);
  // The round's statistics as the tracker counted them.
  std::shared_ptr<IngameStatisticsModel> StatisticsModel() const;
  // Leaves the round for the main menu with its sub-scenes, on the command's own runner:
  // the pause routine runs on this scene's runner, which the menu's load destroys.
  std::shared_ptr<engine::RoutineHandle> ExitToMainMenu();
  TimeBasedObjectiveFeature* Countdown() const;
  TimerView* Timer() const;

  engine::Ref<IngameRoot> _ingameRoot;
  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;

  ScoreSystem* _scoreSystem = nullptr;
  LevelConfigModel* _config = nullptr;
  TimerView* _timerView = nullptr;
  Round* _round = nullptr;
  Events* _events = nullptr;
  Core* _core = nullptr;
  IntroSequencer* _introSequence = nullptr;
  OutroSequencer* _outroSequence = nullptr;
  TutorialSequencer* _tutorialSequence = nullptr;
  TimeBasedObjectiveSystem* _timeSystem = nullptr;
  std::shared_ptr<Grid> _grid;
  TopTricklingSystem* _trickle = nullptr;
  MoveSystem* _moveSystem = nullptr;
  EnterPauseMenuView* _pauseMenuView = nullptr;
  WeightedColorAssignment* _colorAssignment = nullptr;
  GAME_INJECT(RoundFlow, _scoreSystem, _config, _timerView, _round, _events, _core, _introSequence, _outroSequence, _tutorialSequence,
              _timeSystem, _grid, _trickle, _moveSystem, _pauseMenuView, _colorAssignment)
};

GAME_TYPE_NAME(IngameFlow, "IngameFlow")
