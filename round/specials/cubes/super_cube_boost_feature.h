#pragma once
// The super cube: a tap records its group; the cube's routine (started for every round)
// then freezes the board, fills its holes, scores the group, and sorts every gem into one
// block per colour growing from the board's corners (in the run's shuffled colour order,
// each colour from the corner after the last one used), never onto a diamond. It unfreezes
// once nothing moves (the board clock's moves) and waits for the next tap.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/cubes/super_cube_sort.h"
#include "round/support/board_accessor.h"

class SuperCubeBoostFeature : public BoostFeature<SuperCubeBoost> {
 public:
  ~SuperCubeBoostFeature() override { *_alive = false; }

  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  void InitializeSubsystem() override;
  engine::Coroutine ProcessBoostLoop();
  // The colour's gems into the free cells nearest the current corner.
  void SetGemPositions(const EntityList& gems, SuperCubeSort::UsedCells& used);
  // Every diamond's cell (spawner row included).
  SuperCubeSort::UsedCells LockDiamondsGemPositions() const;
  int GetInitialSortingColumn() const { return _cornerMode == 0 || _cornerMode == 3 ? 0 : grid->size.x - 1; }

  int CornerMode() const { return _cornerMode; }
  bool IsSorting() const { return _sorting; }
  int SortsDone() const { return _sortsDone; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<GemGroup> _recordedGroup;
  GemsByColor _cache;
  int _cornerMode = 0;
  bool _sorting = false;
  int _sortsDone = 0;

  Events* events = nullptr;
  InitLevel* initLevel = nullptr;
  MoveSystem* moveSystem = nullptr;
  ViewFactory* viewFactory = nullptr;
  GAME_INJECT(BoostFeature<SuperCubeBoost>, events, initLevel, moveSystem, viewFactory)
};

GAME_TYPE_NAME(SuperCubeBoostFeature, "SuperCubeBoostFeature")
