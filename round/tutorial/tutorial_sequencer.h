#pragma once
// The very first round's lesson before the intro: the board fills with a fixed pattern,
// the tutorial character shows three texts, and each time the player touches one of a
// few highlighted gems the highlighted group goes as if tapped. Funnel-tracked per lesson.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/systems/remove_entity_system.h"
#include "round/config/level_config_model.h"
#include "round/gems/gem_system.h"
#include "round/tutorial/tutorial_zeved_view.h"
#include "shell/neighbours/i_funnel_tracking.h"

class TutorialSequencer : public Controller {
 public:
  static constexpr const char* ZevedTemplate = "FirstTutorial";
  static constexpr const char* GemTemplate = "TutorialGem";
  // The speech bubble's width in board cells (its template is 520 canvas units at 100 a cell).
  static constexpr float BubbleWidthInCells = 5.2f;

  void OnCreated() override;
  // The lesson, or nothing when the round has no tutorial (the flow then waits a frame).
  engine::RoutinePtr Run();
  void SetFunnelTracking(std::shared_ptr<IFunnelTracking> tracking) { _funnelTracking = std::move(tracking); }

  void FillSpawnQueueWithStartupGems();
  // Whether a touch that begins this frame lies on one of the cells.
  bool HasTouchedTutorialGems(const std::vector<IntVector2>& cells) const;
  engine::RoutinePtr ConfigureGemGroupTutorial(std::vector<IntVector2> cells);

 private:
  engine::Coroutine RunFirstAppStartTutorial();
  engine::Coroutine GemGroupLesson(std::vector<IntVector2> cells);
  engine::RoutinePtr WaitUntilSettled();
  void Lesson(int number, const char* textKey);

  std::shared_ptr<AssetProxy<TutorialZevedView>> _firstTutorialZeved;
  std::shared_ptr<AssetProxy<engine::GameObject>> _gemAsset;
  engine::Ref<TutorialZevedView> _zeved;
  std::shared_ptr<IFunnelTracking> _funnelTracking;

  Round* _round = nullptr;
  BoardView* _boardView = nullptr;
  LevelConfigModel* _config = nullptr;
  std::shared_ptr<Grid> _grid;
  Events* _events = nullptr;
  Pool* _pool = nullptr;
  GemSystem* _gemSystem = nullptr;
  MoveSystem* _moveSystem = nullptr;
  RemoveEntitySystem* _removeEntitySystem = nullptr;
  GAME_INJECT(Controller, _round, _boardView, _config, _grid, _events, _pool, _gemSystem, _moveSystem, _removeEntitySystem)
};

// The lesson's templates "FirstTutorial" and "TutorialGem".
void RegisterTutorialTemplates();

GAME_TYPE_NAME(TutorialSequencer, "TutorialSequencer")
