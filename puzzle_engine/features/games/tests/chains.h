#pragma once
// The chains a test picks on a link board: three pieces of one colour at rest, each next to
// the one before (diagonals count), the first found from the bottom left.
#include <algorithm>
#include <functional>
#include <vector>

#include "puzzle_engine/board/grid.h"

inline std::vector<IntVector2> FindChain(const Grid& grid) {
  const int width = grid.size.x, height = grid.size.y - 1;  // the visible board
  std::vector<IntVector2> chain;
  const auto usable = [&](IntVector2 c) {
    const auto& piece = grid.GetItem(c);
    return piece && piece->canMatch() && !piece->move.active;
  };
  std::function<bool()> grow = [&]() -> bool {
    if (chain.size() >= 3) return true;
    const auto& last = grid.GetItem(chain.back());
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const IntVector2 next(chain.back().x + dx, chain.back().y + dy);
        if ((!dx && !dy) || next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) continue;
        if (std::find(chain.begin(), chain.end(), next) != chain.end() || !usable(next)) continue;
        if (grid.GetItem(next)->color != last->color) continue;
        chain.push_back(next);
        if (grow()) return true;
        chain.pop_back();
      }
    return false;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      chain = {{x, y}};
      if (usable({x, y}) && grow()) return chain;
    }
  return {};
}
