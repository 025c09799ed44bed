/*
 * Collects gems around a start cell by walking the grid in fixed steps. The eight direction
 * methods differ only in the step they give AddLine, and AddGem filters what each cell holds. The
 * grid is held by pointer, so it must outlive the list.
 */
#include "round/gems/gem_list.h"

#include "puzzle_engine/board/entity_view.h"

void GemList::AddGem(const std::shared_ptr<Entity>& entity) {
  if (entity && entity->view && entity->type == "Gem") push_back(entity);
}

// Begins one step away and ends at the first cell out of range; empty cells are passed over. In a
// grid 10 high, going up from y 3 visits y 4 to 8. A step of {0, 0} would never end.
void GemList::AddLine(IntVector2 start, IntVector2 step) {
  clear();
  const int width = grid_->size.x;
  const int topGemRow = grid_->size.y - 2;
  for (IntVector2 p(start.x + step.x, start.y + step.y); p.x >= 0 && p.x < width && p.y >= 0 && p.y <= topGemRow;
       p = IntVector2(p.x + step.x, p.y + step.y))
    AddGem(grid_->GetItem(p));
}

void GemList::AddVerticalUp(IntVector2 start) { AddLine(start, {0, 1}); }
void GemList::AddVerticalDown(IntVector2 start) { AddLine(start, {0, -1}); }
void GemList::AddHorizontalLeft(IntVector2 start) { AddLine(start, {-1, 0}); }
void GemList::AddHorizontalRight(IntVector2 start) { AddLine(start, {1, 0}); }
void GemList::AddDiagonalUpperLeft(IntVector2 start) { AddLine(start, {-1, 1}); }
void GemList::AddDiagonalUpperRight(IntVector2 start) { AddLine(start, {1, 1}); }
void GemList::AddDiagonalLowerLeft(IntVector2 start) { AddLine(start, {-1, -1}); }
void GemList::AddDiagonalLowerRight(IntVector2 start) { AddLine(start, {1, -1}); }

void GemList::AddCenterGems(IntVector2 start) {
  clear();
  // Direct neighbours come before diagonal ones, and this is the order of the list.
  static constexpr IntVector2 around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (IntVector2 offset : around) {
    const IntVector2 p(start.x + offset.x, start.y + offset.y);
    if (p.x >= 0 && p.x < grid_->size.x && p.y >= 0 && p.y <= grid_->size.y - 2) AddGem(grid_->GetItem(p));
  }
}
