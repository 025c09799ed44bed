#pragma once
// The two board rewrites of board-wide effects: a reset that fills every empty cell and
// snaps moving gems to their cells, and a colour template laid over the gems.
#include <vector>

#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/views/view_factory.h"

class BoardManager {
 public:
  // Gem rows row by row from the bottom: an empty cell gets a new gem of a random colour 1
  // to 5 (all five, whatever the round uses), a moving entity ends its move at its cell;
  // every cell's entity then gets its view made or refreshed.
  static void ResetBoard(Grid& grid, InitLevel& levelInitialiser, MoveSystem& moveSystem, ViewFactory& viewFactory);
  // template_[row][column], row 0 the top gem row: every gem-row item takes its colour.
  static void AssignTemplateToBoard(const std::vector<std::vector<int>>& template_, Grid& grid);
};
