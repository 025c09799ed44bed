#pragma once
// The super cube's sort: each colour's gems fill the free cells of the visible board in
// diagonals growing away from one corner (the corner mode), the next colour from the next
// corner. Cells are keyed x + width * y; the used set holds every diamond cell (spawner row
// included) and each cell a gem has been sent to.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/int_vector2.h"

namespace SuperCubeSort {

inline constexpr float SortMovementDurationInSeconds = 0.12f;
inline constexpr const char* NoSortPositionWarning =
    "Could not sort groups properly. No available sort position available";

// A flat set of cell keys over the whole grid.
class UsedCells {
 public:
  explicit UsedCells(IntVector2 gridSize)
      : _width(gridSize.x), _cells(static_cast<std::size_t>(gridSize.x * gridSize.y), 0) {}
  bool Contains(IntVector2 cell) const { return _cells[Key(cell)] != 0; }
  void Add(IntVector2 cell) {
    auto& slot = _cells[Key(cell)];
    if (!slot) ++_count;
    slot = 1;
  }
  int Count() const { return _count; }

 private:
  std::size_t Key(IntVector2 cell) const { return static_cast<std::size_t>(cell.x + _width * cell.y); }
  int _width;
  std::vector<std::uint8_t> _cells;
  int _count = 0;
};

// Walks the corner's diagonals (k = 0, 1, ... up to the last one that reaches the visible
// board), giving each free visible cell the next gem from the back of the list; place(gem,
// cell) moves it. Stops when the gems are placed, or with the warning when the used set
// already covers the visible board's size or the last diagonal is walked (the rest stay
// where they are).
template <class Place>
void SetGemPositions(const std::vector<std::shared_ptr<Entity>>& gems, UsedCells& used, int cornerMode,
                     IntVector2 gridSize, Place&& place) {
  const int width = gridSize.x;
  const int top = gridSize.y - 2;  // the top visible row
  const int boardSize = width * (gridSize.y - 1);
  const bool fromLeft = cornerMode == 0 || cornerMode == 3;
  const bool fromBottom = cornerMode == 0 || cornerMode == 1;
  const int startColumn = fromLeft ? 0 : width - 1;
  const int dx = fromLeft ? 1 : -1;
  const int dy = fromBottom ? -1 : 1;
  const int endRow = fromBottom ? 0 : top;
  auto next = gems.rbegin();
  for (int k = 0; k <= width - 1 + top; ++k) {
    const int startRow = fromBottom ? k : top - k;
    for (int i = 0;; ++i) {
      const int x = startColumn + dx * i;
      const int y = startRow + dy * i;
      if (dy < 0 ? y < endRow : y > endRow) break;
      if (next == gems.rend()) return;
      if (used.Count() >= boardSize) {
        engine::Log::Warning(NoSortPositionWarning);
        return;
      }
      const IntVector2 cell(x, y);
      if (x < 0 || x >= width || y < 0 || y > top || used.Contains(cell)) continue;
      place(*next, cell);
      used.Add(cell);
      ++next;
    }
  }
  if (next != gems.rend()) engine::Log::Warning(NoSortPositionWarning);
}

}  // namespace SuperCubeSort
