#pragma once
// Gravity and refill of the round's board, once per frame: gems fall straight down into
// the empty cells below them and the spawners of the hidden top row drop a new gem into
// every column whose top gem cell is free. When a refill begins, the rest of the wave is
// played through in advance on a copy of the board (which gems will still spawn, where
// everything lands), so that the colour assignment colours the whole wave at once; the
// predicted gems wait, coloured, in their spawner's queue.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/level/trickling_area.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/refill/weighted_color_assignment.h"

class TopTricklingFeature : public TopTricklingSystem, public IDisposable {
 public:
  static constexpr int SpawningHeight = 11;  // the row new gems start their fall from
  static constexpr float SpawningDelay = 0.04f;
  static constexpr float DropDuration = 0.1f;
  static constexpr float SpawnDuration = 0.0333f;
  static constexpr float FirstDropDuration = 0.0667f;  // a just-spawned gem's first drop

  bool Active = true;
  bool colorAssignmentEnabled = true;

  void Dispose() override;
  void OnLevelInitialized() override;
  void OnTrickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) override;
  void OnEnableColorAssignment(bool enable) override { colorAssignmentEnabled = enable; }
  void OnConfirmDirection(IntVector2 pos, Direction dir) override;
  void ResetAreas();

  // The matrix of the current call: the grid's own until the first change, then a copy.
  const EntityMatrix& Items() const { return items; }
  const std::shared_ptr<TricklingAreas>& Areas() const { return tricklingAreas; }

 private:
  bool TrickleVertically();
  bool Refill();
  void SpawnNewEntity(const std::shared_ptr<Entity>& entity, IntVector2 cell);
  void CleanUpArrived(const std::shared_ptr<Entity>& entity);
  void Write(int x, int y, std::shared_ptr<Entity> entity);
  bool FieldBlocks(int x, int y) const;

  EntityMatrix items;
  bool itemsCopied = false;
  // The array of the last copy, reused by the next one while nothing else holds it.
  std::shared_ptr<Array2D<std::shared_ptr<Entity>>> itemsCopy;
  bool actuallyMoveEntity = false;
  bool makePrediction = false;
  bool setToFinalPosition = false;
  std::vector<std::shared_ptr<Entity>> entitiesThatNeedViews;
  std::shared_ptr<TricklingAreas> tricklingAreas;

  Grid* grid = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  Round* round = nullptr;
  ViewFactory* viewFactory = nullptr;
  WeightedColorAssignment* colorAssignment = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  GAME_INJECT(TopTricklingSystem, grid, events, pool, round, viewFactory, colorAssignment, arrivingSystem)
};

GAME_TYPE_NAME(TopTricklingFeature, "TopTricklingFeature")
