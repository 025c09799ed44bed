#pragma once
// The gravity rules of TricklingSystem for one downward board without areas: pieces fall
// one cell a frame, slide diagonally into cells nothing can reach from above (the side
// alternating after every slide), and spawners emit into the cell below them, with the
// same prediction passes for the colour assignment.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/gravity/entity_trickling_extensions.h"
#include "puzzle_engine/features/gravity/working_items.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/smart_assignment/smart_assignment.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/views/view_factory.h"

class SimpleTricklingSystem : public Feature {
 public:
  Grid* grid = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  ViewFactory* viewFactory = nullptr;
  SmartAssignment* smartAssignment = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  bool actuallyMoveEntity = false;
  bool makePrediction = false;
  bool setToFinalPosition = false;
  std::vector<std::shared_ptr<Entity>> entitiesThatNeedViews;
  bool colorAssignmentEnabled = true;
  bool active = true;
  std::array<IntVector2, 2> possiblePosition{};
  std::int32_t diagonalDirection = 0;
  std::int32_t predictionDiagonalDirection = 0;

  virtual ~SimpleTricklingSystem() = default;

  virtual void OnTrickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors);
  void OnEnableColorAssignment(bool enable) { colorAssignmentEnabled = enable; }
  // Into the live list, moving to (x, y), its view made at the end of the trickle.
  virtual void SpawnNewEntity(const std::shared_ptr<Entity>& piece, std::int32_t x, std::int32_t y);

  const EntityMatrix& Items() const { return items.matrix(); }

  bool TrickleVertically();
  bool TrickleDiagonally();
  bool Refill();
  // Columns right to left when the counter (read once, at the start) is odd, else left
  // to right; the counter of the pass.
  template <class Func>
  void EnumerateColumnsInAlternatingOrder(Func&& visit) const {
    const std::int32_t width = items.matrix().size.x;
    const bool odd = (actuallyMoveEntity ? diagonalDirection : predictionDiagonalDirection) % 2 != 0;
    if (odd)
      for (std::int32_t x = width - 1; x >= 0; --x) visit(x);
    else
      for (std::int32_t x = 0; x < width; ++x) visit(x);
  }
  // Walking up from the cell above: a piece answers whether it falls, a spawner yes, a
  // blocking field no; past the top, yes.
  bool CanSomethingTrickleDownFromAbove(std::int32_t x, std::int32_t y) const;

 private:
  bool FallFromTo(IntVector2 from, IntVector2 to);
  bool SlideInto(IntVector2 cell);
  bool FieldBlocks(IntVector2 cell) const { return EntityTricklingExtensions::IsBlocking(grid->GetField(cell)); }

  WorkingItems items;

  GAME_INJECT(Feature, grid, events, pool, viewFactory, smartAssignment, arrivingSystem)
};

GAME_TYPE_NAME(SimpleTricklingSystem, "SimpleTricklingSystem")
