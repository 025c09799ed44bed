#pragma once
// The board's outline: every cell that is no open board cell (a hole, a blocking field, a
// spawner, or the ring one cell wide around the board) but touches an open one gets an
// edge or corner tile, chosen by its open neighbours (see TileTypeAt).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/fields/board_background_view.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/presentation/board_view.h"

class BackgroundWithBorder : public Feature {
 public:
  struct Tile {
    IntVector2 cell;
    std::int32_t type = 0;
  };

  BoardView* boardView = nullptr;
  std::shared_ptr<AssetProxy<BoardBackgroundView>> boardCornerBlueprint;  // taken when made

  BackgroundWithBorder();

  void OnUpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid);

  // The tiles of the outline, row by row from y = -1 up, each row from x = -1 to the right.
  static std::vector<Tile> BorderTiles(IntVector2 size, const Grid& grid);
  // Open: inside the board, and no field or a field that neither blocks nor spawns.
  static std::vector<bool> OpenMask(IntVector2 size, const Grid& grid);
  // The first rule that holds: L and U 8, R and U 9, R and D 10, L and D 11, D 1, L 3,
  // U 5, R 7, DR 0, DL 2, UL 4, UR 6; -1 for none.
  static std::int32_t TileTypeAt(const std::vector<bool>& mask, IntVector2 size, IntVector2 cell);

  GAME_INJECT(Feature, boardView)
};

GAME_TYPE_NAME(BackgroundWithBorder, "BackgroundWithBorder")
