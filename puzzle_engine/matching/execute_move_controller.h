#pragma once
// Starts the animation and bookkeeping of one swap for the swap input and the auto-play
// agents of the board library. This game never swaps and builds neither, so only what a
// swap leaves behind is kept here: the origin cell and direction of the last input, and
// the hook for a confirmed move, which does nothing.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/controller.h"

class ExecuteMoveController : public Controller {
 public:
  IntVector2 lastInputPosition;
  Direction lastInputDirection = Direction::Down;  // never changed by the library

  virtual void ConfirmValidMove() {}
};

GAME_TYPE_NAME(ExecuteMoveController, "ExecuteMoveController")
