#pragma once
// Gravity per trickling area: once per frame every piece that falls moves one cell toward
// its area's direction when that cell is free, pieces slide diagonally into cells nothing
// can reach straight (the side alternating after every slide), and spawner fields emit
// into the cell in front of them. After the real pass, prediction passes play the coming
// spawns through on the working array while new pieces were made, so the colour
// assignment colours them ahead; predicted pieces wait coloured in their spawner's queue.
// The areas come from Events.CreateGridAreas (one downward area when nobody answers).
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/gravity/working_items.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/level/trickling_area.h"
#include "puzzle_engine/smart_assignment/smart_assignment.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/views/view_factory.h"

class TricklingSystem : public Feature, public IDisposable {
 public:
  using CellOperation = std::function<bool(std::int32_t, std::int32_t, Direction)>;

  Grid* grid = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  Round* round = nullptr;
  ViewFactory* viewFactory = nullptr;
  SmartAssignment* smartAssignment = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  std::shared_ptr<TricklingAreas> tricklingAreas;
  bool actuallyMoveEntity = false;  // the real pass; false in the prediction passes
  bool makePrediction = false;      // a pass made a new piece
  bool setToFinalPosition = false;  // place pieces at once instead of moving them
  std::vector<std::shared_ptr<Entity>> entitiesThatNeedViews;
  std::shared_ptr<TricklingArea> currentArea;
  bool colorAssignmentEnabled = true;

  TricklingSystem();
  ~TricklingSystem() override = default;

  void Dispose() override;
  virtual void OnLevelInitialized();
  virtual void OnTrickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors);
  void OnEnableColorAssignment(bool enable) { colorAssignmentEnabled = enable; }
  // Retargets every area whose bound contains the cell by IntBound.Contains, which leaves
  // out the bound's last column and top row (kept so).
  void OnConfirmDirection(IntVector2 cell, Direction direction);
  void ResetAreas();

  // The working array of the current trickle.
  const EntityMatrix& Items() const { return items.matrix(); }
  bool ItemsCopied() const { return items.isCopy(); }

  bool TrickleOrthogonally();
  bool TrickleDiagonally();
  bool Refill();

  bool MoveEntity(std::int32_t x, std::int32_t y, Direction direction);
  bool MoveDiagonal(std::int32_t x, std::int32_t y, Direction direction);
  bool SpawnEntity(std::int32_t x, std::int32_t y, Direction direction);
  // Whether something can still reach the cell straight from that direction.
  bool CanTrickleFromDirection(std::int32_t x, std::int32_t y, Direction direction);
  // Every area in order (each becoming currentArea), its cells by Extensions::Iterate.
  bool IterateAllAreas(bool useSecondaryDirection, bool reverse, bool skipFirstLine, const CellOperation& operation);

 protected:
  virtual bool TrickleEntityFromTo(IntVector2 from, IntVector2 to);
  virtual bool SpawnEntity(IntVector2 from, IntVector2 to);

  WorkingItems items;

 private:
  CellOperation moveOperation, spawnOperation, diagonalOperation, lookAheadOperation;

  GAME_INJECT(Feature, grid, events, pool, round, viewFactory, smartAssignment, arrivingSystem)
};

GAME_TYPE_NAME(TricklingSystem, "TricklingSystem")
