#pragma once
// What every diamond kind shares: registration with the meter when the round enables the
// kind, a diamond entity put in place of the gem at a cell, the tap on a diamond of its
// own type, the calculator of the round's mode. A kind derives from DiamondFeature<its
// dispatcher class>, gives its identity and effect and binds itself under that class:
//
//   class LaserDiamondFeature : public DiamondFeature<LaserDiamond> { ... };
//   Injector::Bind<LaserDiamond, LaserDiamondFeature>();
#include <memory>
#include <string>

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/remove_entity_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/config/level_config_model.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/score/score_system.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

// The shared steps, out of the template.
namespace DiamondRules {
struct Parts {
  Pool* pool;
  Grid* grid;
  ViewFactory* viewFactory;
  RemoveEntitySystem* removeEntity;
  BoardView* board;
};
void RegisterIfAvailable(Diamond& diamond, SpawnDiamondsSystem* diamondSystem);
bool IsDiamondAvailable(const Diamond& diamond, const LevelConfigModel* config);
// A new diamond entity of the kind on the Item layer at the position, with its view.
std::shared_ptr<Entity> Create(Diamond& diamond, const Parts& parts, IntVector2 position);
// The diamond replaces the gem at the position, with the spawn effect and sound.
void SpawnDiamondInternal(Diamond& diamond, const Parts& parts, IntVector2 position);
// The entity settings every diamond has (its kind's definition, type and blueprint).
void Init(const Diamond& diamond, Entity& entity);
void ProcessDiamond(Diamond& diamond, TimeBasedObjectiveSystem* clock, const std::shared_ptr<Entity>& entity);
std::shared_ptr<IScoreCalculator> CreateScoreCalculator(ScoreSystem* scoring, const LevelConfigModel* config);
}  // namespace DiamondRules

template <class Kind>
class DiamondFeature : public Kind {
 public:
  void OnLevelInitialized() override { DiamondRules::RegisterIfAvailable(*this, DiamondSystem); }
  bool OnSpawnDiamond(DiamondTypes kind, IntVector2 position) override {
    if (kind != this->DiamondType()) return false;
    this->SpawnDiamondInternal(kind, position);
    return true;
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& entity) override {
    DiamondRules::ProcessDiamond(*this, timeBasedObjectiveSystem, entity);
  }
  void SpawnDiamondInternal(DiamondTypes /*kind*/, IntVector2 position) override {
    DiamondRules::SpawnDiamondInternal(*this, Parts(), position);
  }
  void Init(const std::shared_ptr<Entity>& entity) override {
    if (entity) DiamondRules::Init(*this, *entity);
  }
  bool IsDiamondAvailable() const override { return DiamondRules::IsDiamondAvailable(*this, levelConfigModel); }
  std::shared_ptr<IScoreCalculator> CreateScoreCalculator() override {
    return DiamondRules::CreateScoreCalculator(scoring, levelConfigModel);
  }
  std::shared_ptr<Entity> Create(IntVector2 position) { return DiamondRules::Create(*this, Parts(), position); }

 protected:
  DiamondRules::Parts Parts() const { return {pool, grid, viewFactory, removeEntity, board}; }

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  ViewFactory* viewFactory = nullptr;
  RemoveEntitySystem* removeEntity = nullptr;
  BoardView* board = nullptr;
  Events* events = nullptr;
  SpawnDiamondsSystem* DiamondSystem = nullptr;  // the meter (SpawnDiamondsSystemFeature)
  LevelConfigModel* levelConfigModel = nullptr;
  ScoreSystem* scoring = nullptr;
  TimeBasedObjectiveSystem* timeBasedObjectiveSystem = nullptr;
  GAME_INJECT(Kind, pool, grid, viewFactory, removeEntity, board, events, DiamondSystem, levelConfigModel, scoring,
              timeBasedObjectiveSystem)
};
