#pragma once
// A touch's point in the board view's space (one unit a cell): through the board camera
// when there is a board view, else the screen point itself.
#include "engine/core/vector2.h"
#include "puzzle_engine/presentation/board_view.h"

inline engine::Vector2 BoardPointOfTouch(const BoardView* boardView, engine::Vector2 screenPoint) {
  return boardView ? boardView->LocalPointForScreenPoint(screenPoint) : screenPoint;
}
