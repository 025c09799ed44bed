#pragma once
// Boards for the search tests, written top row first: a digit is a gem of that colour,
// '?' a piece waiting for its colour (no type), '.' an empty cell.
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/board/grid.h"

inline EntityMatrix BoardOf(const std::vector<std::string>& rows, bool swappable = true) {
  const auto height = static_cast<std::int32_t>(rows.size());
  const auto width = static_cast<std::int32_t>(rows.front().size());
  EntityMatrix m(width, height);
  for (std::int32_t row = 0; row < height; ++row)
    for (std::int32_t x = 0; x < width; ++x) {
      char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
      if (c == '.') continue;
      auto e = std::make_shared<Entity>();
      std::int32_t y = height - 1 - row;
      e->position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
      e->move.target = IntVector2(x, y);
      e->layer = Layer::Item;
      e->definition = "o";
      if (c == '?') {
        e->color = EntityColor::Random;
        e->needsSmartAssignment = true;
      } else {
        e->type = "Gem";
        e->matchable = true;
        e->swappable = swappable;
        e->color = static_cast<EntityColor>(c - '0');
        e->configuration = std::string(1, c);
      }
      m(x, y) = e;
    }
  return m;
}
