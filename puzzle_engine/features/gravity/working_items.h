#pragma once
// The item array a trickle works on: the grid's own until the first change, then a copy,
// so the grid's array is never written. The copy's array is kept for the next trickle
// and reused while nobody else holds it.
#include <cstdint>
#include <memory>

#include "puzzle_engine/board/grid.h"

class WorkingItems {
 public:
  void Begin(const EntityMatrix& gridItems) {
    items = gridItems;
    copied = false;
    // The kept copy lets go of its pieces here, as a fresh copy would have none.
    if (spare && spare.use_count() == 1)
      for (std::size_t i = 0; i < spare->CellCount(); ++i) spare->cell(i) = nullptr;
  }
  void Drop() {
    items = EntityMatrix();
    spare.reset();
    copied = false;
  }

  bool Contains(std::int32_t x, std::int32_t y) const {
    return items.isSet() && x >= 0 && y >= 0 && x < items.size.x && y < items.size.y;
  }
  bool Contains(IntVector2 p) const { return Contains(p.x, p.y); }
  // None outside the array.
  const std::shared_ptr<Entity>& At(std::int32_t x, std::int32_t y) const {
    return Contains(x, y) ? items(x, y) : kNone;
  }
  const std::shared_ptr<Entity>& At(IntVector2 p) const { return At(p.x, p.y); }

  void Set(IntVector2 p, std::shared_ptr<Entity> e) {
    if (!copied) {
      const auto& board = *items.entries;
      if (spare && spare.use_count() == 1 && spare->GetLength(0) == board.GetLength(0) &&
          spare->GetLength(1) == board.GetLength(1))
        for (std::size_t i = 0; i < board.CellCount(); ++i) spare->cell(i) = board.cell(i);
      else
        spare = std::make_shared<Array2D<std::shared_ptr<Entity>>>(board);
      items = EntityMatrix(spare);
      copied = true;
    }
    items(p.x, p.y) = std::move(e);
  }

  const EntityMatrix& matrix() const { return items; }
  bool isCopy() const { return copied; }

 private:
  static inline const std::shared_ptr<Entity> kNone{};
  EntityMatrix items;
  bool copied = false;
  std::shared_ptr<Array2D<std::shared_ptr<Entity>>> spare;
};
