#pragma once
// Climbing gems, a level goal of move-based levels: "C" + colour on the Item layer is a gem
// that climbs a row after every settled move (straight up, else a diagonal in a random
// order, through the swap rule's swappability) and leaves the board when nothing but holes
// and spawners is above it; "&" on the Field layer is a spawner that turns the gem above it
// into a new climbing gem after each move. This variant stops converting once the gems on
// the board finish the "ClimbingGem" objective, and a gem that climbs out just disappears.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/execute_move_controller.h"
#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/views/view_factory.h"

class ClimbingGemWithCapNoLoss : public Feature {
 public:
  static constexpr const char* kSpawnBlueprint = "FX/fx_climbinggem_spawn";
  static constexpr const char* kObjectiveType = "ClimbingGem";
  static constexpr float kRowDelay = 0.12f * 1.2f;  // a swap's time and a little
  static constexpr float kClimbDuration = 0.12f;
  static constexpr float kLeaveDuration = 0.24f;
  static constexpr float kLeaveRise = 2.f;
  static constexpr float kLeaveAlpha = 0.2f;
  static constexpr float kSpawnRiseDuration = 0.12f;

  Grid* grid = nullptr;
  Pool* pool = nullptr;
  Swapper* swapper = nullptr;
  ExecuteMoveController* executeMoveController = nullptr;
  Round* round = nullptr;
  ViewFactory* viewFactory = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  Sounds* sounds = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  BoardView* boardView = nullptr;

  std::shared_ptr<AssetProxy<engine::GameObject>> climbingGemSpawnBlueprint;
  std::vector<std::shared_ptr<Entity>> spawners;
  std::vector<std::shared_ptr<Entity>> spawnersActiveThisMove;
  bool shouldMoveClimbingGemsAfterSettle = false;
  // Straight up first, then the two diagonals in either order.
  std::array<std::vector<IntVector2>, 2> alternativeClimbDirections{
      std::vector<IntVector2>{{0, 1}, {-1, 1}, {1, 1}}, std::vector<IntVector2>{{0, 1}, {1, 1}, {-1, 1}}};

  ClimbingGemWithCapNoLoss();
  virtual ~ClimbingGemWithCapNoLoss() = default;

  void OnLevelInitialized();
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnMoveMade() { shouldMoveClimbingGemsAfterSettle = true; }
  void OnEntitiesSettled();
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitAdditionalConfigViews(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView);

  static void ConfigureClimbingGem(const std::shared_ptr<Entity>& e);
  static void ConfigureSpawner(Entity& e);

  void SelectActiveSpawners();
  void MoveAndSpawnClimbingGems();
  void MoveClimbingGem(const std::shared_ptr<Entity>& gem);
  bool TryLeavingTheBoard(const std::shared_ptr<Entity>& gem);
  void TrySwappingWithGemAbove(const std::shared_ptr<Entity>& gem);
  void SpawnNewClimbingGem(const std::shared_ptr<Entity>& spawner);
  void ConvertToClimbingGem(const std::shared_ptr<Entity>& gem);

  std::int32_t ClimbingGemsCount() const;
  bool DidSpawnEnoughToReachObjective() const;
  bool MaxOnBoardReached() const;
  std::shared_ptr<Entity> GetGemToConvert(const std::shared_ptr<Entity>& spawner) const;

  virtual void HandleClimbingGemLeavingBoard() {}
  virtual bool IsUsingObjectiveAsSpawnCap() { return true; }

 private:
  GAME_INJECT(Feature, grid, pool, swapper, executeMoveController, round, viewFactory, delayedActionSystem, sounds,
              levelEditorViewConfig, boardView)
};

GAME_TYPE_NAME(ClimbingGemWithCapNoLoss, "ClimbingGemWithCapNoLoss")
