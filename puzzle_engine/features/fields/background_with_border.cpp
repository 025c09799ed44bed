/*
 * Draws the board's outline in three steps. OpenMask marks the open cells, BorderTiles walks the
 * board and the ring around it and asks TileTypeAt for each closed cell's tile, and
 * OnUpdateBoardBackgrounds creates one view per tile.
 */
#include "puzzle_engine/features/fields/background_with_border.h"

#include "engine/core/quaternion.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<BackgroundWithBorder>(), true);

// Mask cell of board cell (x, y): (x + 2, y + 2) in a (W + 4) by (H + 4) mask, row-major.
bool IsOpen(const std::vector<bool>& mask, IntVector2 size, std::int32_t x, std::int32_t y) {
  // The margin is two cells wide because the ring at x = -1 asks for its neighbours at x = -2. On
  // a board 5 wide the mask is 9 wide, and cell (0, 0) is at index 2 * 9 + 2 = 20.
  const std::int32_t mx = x + 2, my = y + 2, w = size.x + 4;
  if (mx < 0 || my < 0 || mx >= w || my >= size.y + 4) return false;
  return mask[static_cast<std::size_t>(my * w + mx)];
}
}  // namespace

BackgroundWithBorder::BackgroundWithBorder()
    : boardCornerBlueprint(
          AssetLoader::LoadLater<BoardBackgroundView>(BoardBackgroundView::kBlueprint, ".blueprint")) {}

std::vector<bool> BackgroundWithBorder::OpenMask(IntVector2 size, const Grid& grid) {
  std::vector<bool> mask(static_cast<std::size_t>((size.x + 4) * (size.y + 4)), false);
  for (std::int32_t y = 0; y < size.y; ++y)
    for (std::int32_t x = 0; x < size.x; ++x) {
      const auto field = grid.GetFieldIfValid({x, y});
      const bool open = !field || (!field->blocking && !field->spawning);
      // Must use the same shift and row width as IsOpen, or the outline moves away from the board.
      mask[static_cast<std::size_t>((y + 2) * (size.x + 4) + x + 2)] = open;
    }
  return mask;
}

std::int32_t BackgroundWithBorder::TileTypeAt(const std::vector<bool>& mask, IntVector2 size, IntVector2 c) {
  const auto open = [&](std::int32_t dx, std::int32_t dy) { return IsOpen(mask, size, c.x + dx, c.y + dy); };
  const bool l = open(-1, 0), r = open(1, 0), u = open(0, 1), d = open(0, -1);
  // The order matters: two open sides are tested before one, or a cell open to the left and above
  // would get the plain edge 3. Diagonals come last and count only when no side is open: below and
  // left of a fully open board, cell (-1, -1) sees just (0, 0) and gets 6, while (-1, 0) gets 7.
  if (l && u) return 8;
  if (r && u) return 9;
  if (r && d) return 10;
  if (l && d) return 11;
  if (d) return 1;
  if (l) return 3;
  if (u) return 5;
  if (r) return 7;
  if (open(1, -1)) return 0;
  if (open(-1, -1)) return 2;
  if (open(-1, 1)) return 4;
  if (open(1, 1)) return 6;
  return -1;
}

std::vector<BackgroundWithBorder::Tile> BackgroundWithBorder::BorderTiles(IntVector2 size, const Grid& grid) {
  const auto mask = OpenMask(size, grid);
  std::vector<Tile> tiles;
  for (std::int32_t y = -1; y <= size.y; ++y)
    for (std::int32_t x = -1; x <= size.x; ++x) {
      if (IsOpen(mask, size, x, y)) continue;
      const std::int32_t type = TileTypeAt(mask, size, {x, y});
      // A negative type means that none of the eight neighbours is open, so the cell stays bare.
      if (type >= 0) tiles.push_back({IntVector2(x, y), type});
    }
  return tiles;
}

void BackgroundWithBorder::OnUpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  if (!grid || !boardView) return;
  const auto blueprint = AssetLoader::Load(boardCornerBlueprint, false);
  if (!blueprint) return;
  for (const Tile& tile : BorderTiles(size, *grid)) {
    auto view = BlueprintLoader::Create<BoardBackgroundView>(
        *blueprint, &*boardView->backgroundsContainer(),
        engine::Vector3(static_cast<float>(tile.cell.x), static_cast<float>(tile.cell.y), 0.f),
        engine::Quaternion::identity());
    if (view) view->SetCorner(tile.type);
  }
}
