/*
 * Inserts a row or column by moving entities and then enlarging the grid. The brush works out the
 * new size, has its single component shift the entities through ABrush::Paint, then reinitialises
 * the grid and rebuilds the board view.
 */
#include "puzzle_engine/editor/add_row_or_column_brush.h"

#include <string>

#include "engine/runtime/format.h"

namespace {

const char* NameOf(AddRowOrColumnBrush::Dimension d) {
  return d == AddRowOrColumnBrush::Dimension::Row ? "Row" : "Column";
}

}  // namespace

AddRowOrColumnBrush::AddRowOrColumnBrush(Dimension d, SpritePtr brushSprite)
    : ABrush(engine::Format("Add {0} Brush", NameOf(d)), std::move(brushSprite)), dimension(d) {
  AddBrushComponents({std::make_shared<AddRowOrColumnBrushComponent>(d)});
}

bool AddRowOrColumnBrush::Paint(IntVector2 cell) {
  board.Inject();
  Grid& grid = *board.grid;
  const IntVector2 growth = dimension == Dimension::Column ? IntVector2(1, 0) : IntVector2(0, 1);
  const IntVector2 size(grid.size.x + growth.x, grid.size.y + growth.y);
  // Tested before painting because the component moves entities at once; a later refusal would
  // leave them shifted in a grid that did not grow.
  if (size.x > Grid::maxSize.x || size.y > Grid::maxSize.y) return false;
  // If nothing stands at or beyond the cell, nothing moves and the grid keeps its size.
  if (!ABrush::Paint(cell)) return false;
  grid.Initialize(size);
  if (board.viewFactory) board.viewFactory->CreateBoardView(grid.size, board.grid);
  return true;
}

AddRowOrColumnBrushComponent::AddRowOrColumnBrushComponent(AddRowOrColumnBrush::Dimension d)
    : ABrushComponent(static_cast<std::int32_t>(Layer::Field), false), dimension(d) {}

bool AddRowOrColumnBrushComponent::Paint(IntVector2 cell) {
  board.Inject();
  bool moved = false;
  // Entities of every layer shift, whatever layer the constructor passed: for a column at 2,
  // targets 1, 2 and 3 become 1, 3 and 4.
  for (const auto& e : *board.pool) {
    if (!e) continue;
    const IntVector2 t = e->move.target;
    if (dimension == AddRowOrColumnBrush::Dimension::Column && t.x >= cell.x) {
      ABrush::UpdateEntityPosition(e, {t.x + 1, t.y});
      moved = true;
    } else if (dimension == AddRowOrColumnBrush::Dimension::Row && t.y >= cell.y) {
      ABrush::UpdateEntityPosition(e, {t.x, t.y + 1});
      moved = true;
    }
  }
  return moved;
}
