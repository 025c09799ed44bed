#pragma once
// Starts the animation and bookkeeping of one swap, for the swap input and the auto-play
// agents of the board library: both pieces move in 0.12 s and carry their swap state
// until they arrive; a swap into an empty cell gets a placeholder partner. The pieces are
// filed at their new cells at once, so the arrival finds them there.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/matching/possible_move.h"
#include "puzzle_engine/sounds/sounds.h"

class ExecuteMoveController : public Controller {
 public:
  static constexpr float swapDuration = 0.12f;

  Sounds* sounds = nullptr;
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;

  IntVector2 lastInputPosition;
  Direction lastInputDirection = Direction::Down;  // never changed by the library

  // The move's origin swaps with its target, each from its move target cell.
  void Execute(const PossibleMove& move);
  // Logs the swap, moves a to `to` and b (or a new placeholder) to `from`, plays the swap
  // sound and remembers `from`.
  void ExecuteSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b, IntVector2 from,
                   IntVector2 to);
  void SwapEntity(const std::shared_ptr<Entity>& entity, IntVector2 from, IntVector2 to, bool originator);
  // A live item of type Placeholder at the entity's position and cell, its swap partner.
  std::shared_ptr<Entity> CreatePlaceholder(const std::shared_ptr<Entity>& entity);
  // A hook for valid moves; does nothing here.
  virtual void ConfirmValidMove() {}

 private:
  GAME_INJECT(Controller, sounds, pool, grid, events)
};

GAME_TYPE_NAME(ExecuteMoveController, "ExecuteMoveController")
