#pragma once
// The board part of the last hurray: nothing falls or refills any more, four explosions
// and a shock wave run out from the centre, the valid gem groups left explode one after another and score,
// then every diamond goes off through its own handling, column by column.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/vector3.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/config/level_config_model.h"
#include "round/effects/effect_views.h"
#include "round/score/score_calculator.h"
#include "round/score/score_system.h"
#include "round/gems/gem_group_controller.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_system.h"
#include "round/support/gem_group.h"

class LastHurrayBoardEffectsController : public Controller {
 public:
  static constexpr float PlasmaDiamondDelay = 0.5f;
  static constexpr float DiamondDelay = 0.2f;
  static constexpr const char* ExplosionTemplate = "QMExplosion";

  void OnCreated() override;

  engine::RoutinePtr StartSequence(engine::Vector3 boardCenter, float timeScaleFactor);
  // Each group after delayPerGroup: hit off the board as bomb explosions, and scored.
  engine::RoutinePtr ExplodeValidGems(std::vector<std::shared_ptr<GemGroup>> gemGroups, float delayPerGroup);
  engine::RoutinePtr ExplodeAllDiamondsAndMisc(std::vector<std::shared_ptr<Entity>> diamonds);
  void ShowShockwaveGemsAtCenter(float duration, float distanceMultiplier, float timeScale);
  // An explosion at pos (entity-container units), gone after duration seconds.
  void StartExplosion(engine::Vector3 pos, float duration);
  std::shared_ptr<IScoreCalculator> CreateScoreCalculator();

  // Every diamond of the item layer, column by column from the left, each from the bottom.
  std::vector<std::shared_ptr<Entity>> AvailableDiamonds() const;
  // Whether the entity still stands at its cell of the item layer.
  bool IsLiveOnBoard(const std::shared_ptr<Entity>& entity) const;

 private:
  engine::Coroutine Steps(engine::Vector3 boardCenter, float t);
  engine::Coroutine DiamondSteps(std::vector<std::shared_ptr<Entity>> diamonds);
  engine::Coroutine GroupSteps(std::vector<std::shared_ptr<GemGroup>> gemGroups, float delayPerGroup);
  void SwitchRefillOff();

  std::shared_ptr<IScoreCalculator> _calculator;
  std::shared_ptr<AssetProxy<QMExplosionView>> _explosionEffects;
  std::shared_ptr<Grid> _grid;
  Events* _events = nullptr;
  BoardView* _boardView = nullptr;
  ScoreSystem* _scoreSystem = nullptr;
  LevelConfigModel* _config = nullptr;
  TopTricklingSystem* _trickle = nullptr;
  BoostSystem* _boostSystem = nullptr;
  GemSystem* _gemSystem = nullptr;
  GemGroupController* _gemGroupController = nullptr;
  GAME_INJECT(Controller, _grid, _events, _boardView, _scoreSystem, _config, _trickle, _boostSystem, _gemSystem,
              _gemGroupController)
};

GAME_TYPE_NAME(LastHurrayBoardEffectsController, "LastHurrayBoardEffectsController")
